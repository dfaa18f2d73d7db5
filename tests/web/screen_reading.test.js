// What a screen reader gets of the page: the lines it hears from the live regions, recorded as
// they are added, through a whole run (a refused answer, a conversion, its record, the farewell);
// the screen's rows as text lying where they are drawn; and axe-core's checks at the title,
// during a conversion and after the end.

import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import { sagaRatings } from './support/answers.js';
import { browserAndSite } from './support/fixture.js';
import { readGolden } from './support/golden.js';
import { QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const closingQuestion = 'Would you like to convert another monster? <Y/N>';

// Runs in the page before its own scripts: every text added to a live region (a log, a status,
// aria-live), in order, in window.heard.
function recordWhatIsHeard() {
  window.heard = [];
  const live = '[aria-live]:not([aria-live="off"]), [role="log"], [role="status"], [role="alert"]';
  new MutationObserver((mutations) => {
    for (const mutation of mutations) {
      for (const node of mutation.addedNodes) {
        const element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
        const text = (node.textContent ?? '').trim();
        if (text && element?.closest(live)) window.heard.push(text);
      }
    }
  }).observe(document, { childList: true, subtree: true });
}

const heard = (quorvath) => quorvath.page.evaluate(() => window.heard);

async function waitToHear(quorvath, line) {
  try {
    await quorvath.page.waitForFunction((want) => window.heard.includes(want), line, {
      timeout: 10_000,
    });
  } catch {
    const all = (await heard(quorvath)).join('\n');
    throw new Error(`never heard ${JSON.stringify(line)}; heard:\n${all}`);
  }
}

// The lines of a golden screen a reader must hear: its rows with text, trimmed, but the read's
// "?" and the rows of one character over and over.
const linesOf = (golden) =>
  golden.rows
    .map((row) => row.trim())
    .filter((row) => row !== '' && !row.startsWith('?') && new Set(row).size > 1);

const count = (lines, line) => lines.filter((heardLine) => heardLine === line).length;

test('a run is heard line by line: prompts, refusals, results, the record and the farewell', () =>
  QuorvathPage.atTitle(
    shared.browser,
    shared.url,
    async (quorvath) => {
      await waitToHear(quorvath, 'Welcome to Quorvath!');
      await quorvath.chooseFromMenu('1');
      await quorvath.answerAt(3, 'x');
      await waitToHear(quorvath, 'Redo from start');
      await quorvath.answerAt(6, sagaRatings[0][1]);
      for (const [row, answer] of sagaRatings.slice(1)) await quorvath.answerAt(row + 3, answer);
      await quorvath.waitForRow(16, closingQuestion);
      await waitToHear(quorvath, closingQuestion);
      await quorvath.answerAt(18, 'n');
      await quorvath.answerAt(4, 'n');
      await quorvath.waitForText('without your help.');
      await quorvath.type('x');
      await quorvath.waitForState('ended');
      await waitToHear(quorvath, 'Bye-bye!');

      const lines = await heard(quorvath);
      const all = lines.join('\n');
      const missing = [
        ...linesOf(readGolden('title_menu')),
        ...linesOf(readGolden('saga_to_adnd_input')),
        'Redo from start',
        'MonStat.DAT is ready to download',
        ...linesOf(readGolden('saga_to_adnd_results')),
        'Would you like to use another program? <Y/N>',
        ...linesOf(readGolden('farewell_end')),
      ].filter((line) => !lines.includes(line));
      assert.deepEqual(missing, [], `lines never heard; heard:\n${all}`);
      assert.ok(!/\.{4}/.test(all), `a run of dots was heard:\n${all}`);
      for (const once of ['Welcome to Quorvath!', closingQuestion, 'Bye-bye!']) {
        assert.equal(count(lines, once), 1, `${once} heard once; heard:\n${all}`);
      }
    },
    { initScript: recordWhatIsHeard },
  ));

// Refusal after refusal scrolls the screen until its rows are one pattern over and over, in the
// same places after each scroll: each refusal is still heard once, and the title not again.
test('each refusal is heard once, also where the screen scrolls', () =>
  QuorvathPage.atTitle(
    shared.browser,
    shared.url,
    async (quorvath) => {
      const refusals = 12;
      for (let i = 0; i < refusals; i++) {
        await quorvath.type('x');
        await quorvath.press('Enter');
        await quorvath.page.evaluate(() => window.quorvath.keys.settled());
      }
      const lines = await heard(quorvath);
      assert.equal(count(lines, 'Redo from start'), refusals, lines.join('\n'));
      assert.equal(count(lines, 'Welcome to Quorvath!'), 1, lines.join('\n'));
    },
    { initScript: recordWhatIsHeard },
  ));

test("the screen's rows as text lie where the rows are drawn, and read as they do", () =>
  QuorvathPage.atTitle(shared.browser, shared.url, async (quorvath) => {
    await quorvath.page.waitForFunction(
      () => document.querySelector('.screen-rows')?.textContent.includes('Welcome to Quorvath!'),
    );
    const rows = await quorvath.page.evaluate(() => {
      const box = (element) => {
        const { top, left, width, height } = element.getBoundingClientRect();
        return { top, left, width, height };
      };
      const drawn = [...document.querySelectorAll('#terminal .xterm-rows > div')];
      const given = [...document.querySelectorAll('.screen-rows [role="listitem"]')];
      return given.map((row, i) => ({
        text: row.textContent.trimEnd(),
        drawnText: drawn[i]?.textContent.replace(/\u00a0/g, ' ').trimEnd(),
        box: box(row),
        drawnBox: drawn[i] && box(drawn[i]),
      }));
    });
    assert.equal(rows.length, 25);
    for (const [i, row] of rows.entries()) {
      assert.equal(row.text, row.drawnText, `row ${i + 1}'s text`);
      assert.ok(row.box.height > 1, `row ${i + 1} is ${row.box.height} px tall`);
      for (const side of ['top', 'left', 'width', 'height']) {
        const off = Math.abs(row.box[side] - row.drawnBox[side]);
        assert.ok(off < 1, `row ${i + 1}'s ${side}: ${row.box[side]}, drawn ${row.drawnBox[side]}`);
      }
    }
  }));

async function axeViolations(quorvath) {
  await quorvath.page.addScriptTag({ path: axePath });
  const violations = await quorvath.page.evaluate(async () => {
    const results = await window.axe.run(document, { resultTypes: ['violations'] });
    const where = (v) => v.nodes.map((node) => node.target.join(' ')).join(', ');
    return results.violations.map((v) => `${v.id} (${v.impact}): ${v.help}: ${where(v)}`);
  });
  return violations;
}

test('axe-core finds nothing at the title, during a conversion and after the end', () =>
  QuorvathPage.atTitle(shared.browser, shared.url, async (quorvath) => {
    assert.deepEqual(await axeViolations(quorvath), [], 'at the title');
    await quorvath.chooseFromMenu('1');
    await quorvath.answerAll(sagaRatings.slice(0, 3));
    assert.deepEqual(await axeViolations(quorvath), [], 'during a conversion');
    await quorvath.answerAll(sagaRatings.slice(3));
    await quorvath.waitForRow(18, '?');
    assert.deepEqual(await axeViolations(quorvath), [], 'at the results, with a record');
    await quorvath.press('Control+c');
    await quorvath.waitForText('Hit any key to return to system');
    await quorvath.pressUntilEnded(' ');
    assert.deepEqual(await axeViolations(quorvath), [], 'after the end');
  }));
