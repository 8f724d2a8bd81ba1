// Drives the browser build in headless Chromium through the DevTools protocol (over a pipe, so
// node needs no package): the menu renders, a tap on PLAY starts a level, autoplay finishes
// with its JSON line, and progress survives a reload in the same profile. Prints one JSON line
// of measurements at the end.
//
//   node scripts/web-browser-test.mjs SITE_DIR [--screens DIR] [--frames]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const [siteDir, ...options] = process.argv.slice(2);
const screensDir = options.includes('--screens') ? options[options.indexOf('--screens') + 1] : null;
const measureFrames = options.includes('--frames');
const kLogFile = '/tmp/doorkeeper.log';
const kCommandSeconds = 90;
// A data folder outside the saved home folder: every load starts as a first launch (a later
// launch may open with an ad over the menu).
const kFirstLaunch = `log=${kLogFile}&pref=isTutorial=0&data-dir=/tmp/first-launch`;
const kWide = { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false };
const kPortrait = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
const kLandscape = { width: 844, height: 390, deviceScaleFactor: 3, mobile: true };
// Where the main menu's PLAY button sits, as a fraction of the view.
const kPlayButton = { x: 0.283, y: 0.747 };  // at 1280×720

function fail(message) {
  console.error('web test: FAILED: ' + message);
  process.exit(1);
}

// [SECTION] a static server for the page, on the loopback interface
const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(root + path.sep) || !fs.statSync(file, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// [SECTION] the DevTools protocol over --remote-debugging-pipe (fd 3 in, fd 4 out, NUL-separated)
class Browser {
  constructor(profile) {
    this.process = spawn('chromium', [
      '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-pipe', '--user-data-dir=' + profile, '--window-size=1280,720',
      '--autoplay-policy=no-user-gesture-required', '--no-first-run', 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffered = '';
    this.process.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
    this.process.on('exit', (code) => { if (!this.closing) fail('chromium exited with ' + code); });
  }

  receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { resolve, reject } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(message.error.message));
      else resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  // A page whose main thread never returns answers nothing: the command fails after a while
  // instead of holding the test for ever.
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.process.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiting.delete(id);
        reject(new Error(`${method} got no answer within ${kCommandSeconds} s (is the page stuck?)`));
      }, kCommandSeconds * 1000);
      const settle = (finish) => (value) => { clearTimeout(timer); finish(value); };
      this.waiting.set(id, { resolve: settle(resolve), reject: settle(reject) });
    });
  }

  async close() {
    this.closing = true;
    const exited = new Promise((resolve) => this.process.once('exit', resolve));
    const stubborn = setTimeout(() => this.process.kill('SIGKILL'), 15000);
    await this.send('Browser.close').catch(() => {});
    await exited;
    clearTimeout(stubborn);
  }
}

class Page {
  static async open(browser) {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(browser, sessionId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    return page;
  }

  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((arg) => arg.value ?? arg.description ?? '').join(' ');
        this.console.push(text);
      } else if (message.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + message.params.exceptionDetails.text);
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async emulate(view) {
    await this.send('Emulation.setDeviceMetricsOverride', view);
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: view.mobile, maxTouchPoints: 5 });
  }

  async load(url) {
    this.console = [];
    await this.send('Page.navigate', { url });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(exceptionDetails.text);
    return result.value;
  }

  gameLog() {
    return this.evaluate(`(() => { try { return Module.FS.readFile(${JSON.stringify(kLogFile)},
      { encoding: 'utf8' }); } catch (e) { return ''; } })()`);
  }

  async until(what, seconds, probe) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const found = await probe();
      if (found) return found;
      if (Date.now() > deadline) {
        fail(`${what} did not happen within ${seconds} s; console:\n  ` +
             this.console.slice(-15).join('\n  ') + '\ngame log:\n' + (await this.gameLog()).slice(-2000));
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  untilLogged(text, seconds) {
    return this.until(`"${text}" in the game's log`, seconds, async () => (await this.gameLog()).includes(text));
  }

  untilConsole(what, seconds, match) {
    return this.until(what, seconds, async () => this.console.find(match));
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(data, 'base64');
    if (file) fs.writeFileSync(file, png);
    return png;
  }

  async click(view, at) {
    const point = { x: Math.round(view.width * at.x), y: Math.round(view.height * at.y) };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...point });
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', { type, ...point, button: 'left', clickCount: 1 });
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  async tap(view, at) {
    const point = { x: Math.round(view.width * at.x), y: Math.round(view.height * at.y), id: 1 };
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await new Promise((resolve) => setTimeout(resolve, 150));
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

// [SECTION] images: what a PNG screenshot (8-bit RGB or RGBA) holds
function decodePng(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
  const channels = { 2: 3, 6: 4 }[png[25]];
  if (png[24] !== 8 || !channels) fail('unexpected screenshot format');
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('ascii', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = left + up - upLeft;
      const paeth = Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - upLeft)
        ? left : Math.abs(p - up) <= Math.abs(p - upLeft) ? up : upLeft;
      const predictor = [0, left, up, (left + up) >> 1, paeth][filter];
      pixels[y * stride + x] = (value + predictor) & 0xff;
    }
  }
  return { pixels, channels };
}

// How many distinct colours, and the share of pixels that are black (an undrawn 3D view).
function pictureOf(png) {
  const { pixels, channels } = decodePng(png);
  const colours = new Set();
  let black = 0;
  for (let i = 0; i < pixels.length; i += channels) {
    const rgb = pixels.readUIntBE(i, 3);
    colours.add(rgb);
    if (rgb === 0) ++black;
  }
  return { colours: colours.size, blackShare: black / (pixels.length / channels) };
}

// [SECTION] the checks
function jsonLine(page, key) {
  return page.untilConsole(`a JSON line with "${key}"`, 240, (line) => line.startsWith('{') && line.includes(`"${key}"`));
}

async function firstFrameMs(page) {
  return page.until('the first frame', 60, () => page.evaluate('window.doorkeeperFirstFrameMs || 0'));
}

async function main() {
  const server = await serve(siteDir);
  const site = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'doorkeeper-web-profile-'));
  const browser = new Browser(profile);
  const page = await Page.open(browser);
  const results = {};
  try {
    await page.emulate(kWide);
    await page.load(`${site}?${kFirstLaunch}`);
    results.first_frame_ms = Math.round(await firstFrameMs(page));
    results.renderer = await page.evaluate(`(() => { const gl = document.createElement('canvas')
      .getContext('webgl2'); const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'no WebGL 2'; })()`);
    await page.untilLogged("Scene 'MainMenu' loaded", 60);
    await new Promise((resolve) => setTimeout(resolve, 1500));  // the menu's intro settles
    const menu = pictureOf(await page.screenshot(screensDir && path.join(screensDir, 'web-menu.png')));
    results.menu_colours = menu.colours;
    if (menu.colours < 50) fail(`the menu screenshot is nearly blank (${menu.colours} colours)`);
    if (menu.blackShare > 0.2) fail(`the menu's 3D view is not drawn (${Math.round(menu.blackShare * 100)} % black)`);
    console.log('web test: menu rendered (' + results.menu_colours + ' colours)');

    await page.click(kWide, kPlayButton);
    await page.untilLogged("Scene 'Game' loaded", 60);
    console.log('web test: a mouse click on PLAY started a level');

    await page.load(`${site}?${kFirstLaunch}`);
    await page.untilLogged("Scene 'MainMenu' loaded", 60);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await page.tap(kWide, kPlayButton);
    await page.untilLogged("Scene 'Game' loaded", 60);
    console.log('web test: a tap on PLAY started a level');

    await page.emulate(kWide);
    await page.load(`${site}?autoplay&levels=2&seed=7&pref=isTutorial=0&stats`);
    const first = JSON.parse(await jsonLine(page, 'levels_completed'));
    if (first.levels_completed !== 2) fail('autoplay finished ' + first.levels_completed + ' levels, not 2');
    const stats = JSON.parse(await jsonLine(page, 'frame_ms_p50'));
    results.wide_frames = stats;
    console.log('web test: autoplay finished two levels, now at level ' + first.level);

    await page.load(`${site}?autoplay&levels=1&seed=7`);
    const second = JSON.parse(await jsonLine(page, 'levels_completed'));
    if (second.level !== first.level + 1)
      fail(`after a reload the game played from level ${second.level - 1}, not ${first.level}`);
    console.log('web test: level ' + first.level + ' was kept across a reload');

    if (measureFrames || screensDir) {
      for (const [name, view] of [['portrait', kPortrait], ['landscape', kLandscape]]) {
        await page.emulate(view);
        await page.load(`${site}?autoplay&levels=1&seed=3&stats&log=${kLogFile}`);
        await page.untilLogged("Scene 'Game' loaded", 90);
        await new Promise((resolve) => setTimeout(resolve, 4000));  // the visitor walks up
        if (screensDir) await page.screenshot(path.join(screensDir, `web-phone-${name}.png`));
        results[`${name}_frames`] = JSON.parse(await jsonLine(page, 'frame_ms_p50'));
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  }
  console.log(JSON.stringify(results));
}

main().catch((error) => fail(error.stack || String(error)));
