// The headless Chromium the page's drivers run (drive_page.js, phone_and_offline.js): the system
// Chromium (QEL_CHROMIUM names another), with no network of its own, and without its sandbox as
// root, where it runs only so.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

function findChromium() {
  if (process.env.QEL_CHROMIUM) return process.env.QEL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try { fs.accessSync(file, fs.constants.X_OK); return file; } catch (e) { /* next */ }
    }
  }
  throw new Error('no chromium on PATH (or set QEL_CHROMIUM)');
}

// extraArgs: more of Chromium's switches.
function launch(extraArgs) {
  const args = ['--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--no-first-run', ...(extraArgs || [])];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args: args });
}

module.exports = { launch };
