// Every way a browser hands the page text, replayed as Chromium receives it through its DevTools
// protocol: a soft keyboard's keydown that names no key (229) with its text after it, its Enter
// and Backspace as keys or as edits, text with no key event at all right after Enter, Backspace
// and an arrow, an IME's composition, and a paste. Each types a whole AD&D-to-SAGA conversion
// with a correction in every answer; each answer must stand on the screen once, as the POSIX
// program shows it, and the MonStat2.DAT the page offers must hold the POSIX program's bytes.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { adndAnswers as answers } from './support/answers.js';
import { browserAndSite } from './support/fixture.js';
import { differences, readGolden } from './support/golden.js';
import { posixRecord } from './support/posix_run.js';
import { QuorvathPage } from './support/quorvath_page.js';
import { dump } from './support/screen.js';

const shared = browserAndSite();
const closingRow = 22;
const typed = ['2', ...answers.map(([, answer]) => answer), 'N'];
const posixBytes = () => posixRecord(typed, 'MonStat2.DAT');

// A key of a soft keyboard as Android's Chrome reports it: keydown and keyup name no key, and
// what it types or edits comes after the keydown.
const unidentified = { key: 'Unidentified', code: '', windowsVirtualKeyCode: 229 };
async function softKey(cdp, { text, command } = {}) {
  const commands = command ? { commands: [command] } : {};
  await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...unidentified, ...commands });
  if (text) await cdp.send('Input.insertText', { text });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...unidentified });
}

const insertText = (cdp, text) => cdp.send('Input.insertText', { text });

// Waits until the program has taken every input and waits for the next.
const settled = (quorvath) => quorvath.page.evaluate(() => window.quorvath.keys.settled());

// Each typist types one answer, a wrong character and its correction included, and then Enter
// unless told not to.
const typists = [
  {
    name: 'a soft keyboard: text after a keydown with no key, Enter and Backspace as keys',
    async answer(quorvath, cdp, text, enter = true) {
      await softKey(cdp, { text: 'x' });
      await quorvath.press('Backspace');
      for (const character of text) await softKey(cdp, { text: character });
      if (enter) await quorvath.press('Enter');
    },
  },
  {
    name: 'a soft keyboard: Enter as insertLineBreak, Backspace as deleteContentBackward',
    async answer(quorvath, cdp, text, enter = true) {
      await softKey(cdp, { text: 'x' });
      await softKey(cdp, { command: 'deleteBackward' });
      for (const character of text) await softKey(cdp, { text: character });
      if (enter) await softKey(cdp, { command: 'insertNewline' });
    },
  },
  {
    // The first text of each answer comes right after the Enter of the one before.
    name: 'text with no key event, right after Enter, Backspace and an arrow',
    async answer(quorvath, cdp, text, enter = true) {
      await insertText(cdp, 'x');
      await quorvath.press('Backspace');
      await insertText(cdp, text);
      // Over the last character, in overwrite mode: typed again, it leaves the line as it was.
      await quorvath.press('ArrowLeft');
      await insertText(cdp, text.at(-1));
      if (enter) await quorvath.press('Enter');
    },
  },
  {
    name: 'an IME: nothing while composing, the committed text once',
    async answer(quorvath, cdp, text, enter = true) {
      const before = (await quorvath.screen()).rows;
      await cdp.send('Input.imeSetComposition', { text: 'x', selectionStart: 1, selectionEnd: 1 });
      const composing = `x${text}`;
      await cdp.send('Input.imeSetComposition', {
        text: composing,
        selectionStart: composing.length,
        selectionEnd: composing.length,
      });
      await settled(quorvath);
      const during = await quorvath.screen();
      assert.deepEqual(during.rows, before, `nothing typed while composing:\n${dump(during)}`);
      await insertText(cdp, text);
      if (enter) await quorvath.press('Enter');
    },
  },
];

async function offersThePosixRecord(quorvath) {
  await quorvath.waitForRow(20, 'Would you like to convert another monster? <Y/N>');
  await quorvath.waitForRow(closingRow, '?');
  const download = await quorvath.download('MonStat2.DAT');
  assert.deepEqual(download.bytes, posixBytes());
  const field = quorvath.page.locator('#terminal textarea');
  const left = await field.evaluate((textarea) => textarea.value);
  assert.equal(left, '', 'no text is left in the input element');
}

for (const typist of typists) {
  test(`a conversion typed by ${typist.name} writes the POSIX record`, () =>
    QuorvathPage.atTitle(shared.browser, shared.url, async (quorvath) => {
      const cdp = await quorvath.page.context().newCDPSession(quorvath.page);
      await typist.answer(quorvath, cdp, '2');
      for (const [index, [row, answer]] of answers.entries()) {
        await quorvath.waitForRow(row, '?');
        await typist.answer(quorvath, cdp, answer, index < answers.length - 1);
      }
      const [lastRow, lastAnswer] = answers.at(-1);
      await quorvath.waitForRow(lastRow, `? ${lastAnswer}`);
      const input = await quorvath.screen({ withColours: true });
      assert.deepEqual(differences(input, readGolden('adnd_to_saga_inputs')), []);
      await quorvath.press('Enter');
      await offersThePosixRecord(quorvath);
      await cdp.detach();
    }));
}

// The whole conversion in one paste at the title, its lines typed ahead of the reads: the line
// ends of every system each one Enter.
test('a conversion pasted whole at the title writes the POSIX record', () =>
  QuorvathPage.atTitle(
    shared.browser,
    shared.url,
    async (quorvath) => {
      const lines = ['2', ...answers.map(([, answer]) => answer)];
      const text = lines.map((line, i) => line + ['\r\n', '\n', '\r'][i % 3]).join('');
      await quorvath.page.evaluate((pasted) => navigator.clipboard.writeText(pasted), text);
      const cdp = await quorvath.page.context().newCDPSession(quorvath.page);
      await softKey(cdp, { command: 'paste' });
      await cdp.detach();
      await offersThePosixRecord(quorvath);
    },
    {
      beforeLoad: (page) =>
        page.context().grantPermissions(['clipboard-read', 'clipboard-write']),
    },
  ));

// No keyboard may put a word of its own in place of what was typed: a soft keyboard that
// corrects, completes or capitalizes would type into the read what nobody typed.
test("the screen's input element asks keyboards not to correct, complete or capitalize", () =>
  QuorvathPage.atTitle(shared.browser, shared.url, async (quorvath) => {
    const field = quorvath.page.locator('#terminal textarea');
    const asked = await field.evaluate((textarea) =>
      Object.fromEntries(
        ['autocomplete', 'autocorrect', 'autocapitalize', 'spellcheck'].map((name) => [
          name,
          textarea.getAttribute(name),
        ]),
      ),
    );
    assert.deepEqual(asked, {
      autocomplete: 'off',
      autocorrect: 'off',
      autocapitalize: 'off',
      spellcheck: 'false',
    });
  }));
