// The site as a user serves it: python3's plain static server, on a free loopback port, with
// no headers of the project's own (the page must need no cross-origin isolation).

import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';

// port 0 takes a free one; a port of its own serves the same origin again after a stop.
export async function serveSite(siteDirectory, { port: wanted = 0 } = {}) {
  if (!existsSync(join(siteDirectory, 'index.html'))) {
    throw new Error(`no site at ${siteDirectory}: build it with bash scripts/web.sh`);
  }
  const asked = String(wanted);
  const server = spawn(
    'python3',
    ['-u', '-m', 'http.server', asked, '--bind', '127.0.0.1', '--directory', siteDirectory],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  const port = await new Promise((resolve, reject) => {
    let said = '';
    const onOutput = (chunk) => {
      said += chunk;
      const match = /Serving HTTP on \S+ port (\d+)/.exec(said);
      if (match) resolve(Number(match[1]));
    };
    server.stdout.on('data', onOutput);
    server.on('error', (error) => reject(new Error(`static server: ${error.message}`)));
    server.on('exit', (code) => reject(new Error(`static server ended (${code}): ${said}`)));
  });
  // The request log goes nowhere: only a failure to start is worth reading.
  server.stdout.resume();
  server.stderr.resume();
  return {
    port,
    url: `http://127.0.0.1:${port}/`,
    close: () =>
      new Promise((resolve) => {
        // Ended already (by its code, or by the signal of an earlier close).
        if (server.exitCode !== null || server.signalCode !== null) return resolve();
        server.once('exit', resolve);
        server.kill('SIGTERM');
      }),
  };
}
