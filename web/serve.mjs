// Serves the built page (web/dist/) over HTTP: only the files in that folder, each with its
// type (a wasm must come as application/wasm to be compiled while it downloads), brotli- or
// gzip-compressed where scripts/web-build made the file so and the browser takes it. A file whose
// name carries its version (index.<hash>.js) is kept by the browser for good; anything else (the
// page, the service worker, the manifest and icons) is asked for again each time, and a copy
// still current costs a 304.
// As a program: node web/serve.mjs [--lan] [PORT] serves on localhost, or with --lan to the
// phones on the same network too, and prints the addresses to open.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const dist = fileURLToPath(new URL('./dist/', import.meta.url));

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Preferred first.
const encodings = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

const versioned = /\.[0-9a-f]{12}\.[a-z]+$/;
const forGood = 'public, max-age=31536000, immutable';
const askAgain = 'no-cache';

// The encodings a request's Accept-Encoding takes (a q of 0 refuses one).
function accepted(header = '') {
  const taken = new Set();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// Resolves to the page's local address and a close().
export async function serve({ root = dist, host = '127.0.0.1', port = 0 } = {}) {
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    throw new Error(`${root} has no index.html: run scripts/web-build first`);
  }
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
    const type = types[path.extname(file)];
    if (!file.startsWith(root) || !type) {
      response.writeHead(404).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404).end();
        return;
      }
      const taken = accepted(request.headers['accept-encoding']);
      const encoding = encodings.find(
        (e) => (taken.has(e.name) || taken.has('*')) && fs.existsSync(file + e.suffix),
      );
      const sent = encoding ? file + encoding.suffix : file;
      const version = `${stat.size.toString(36)}-${stat.mtimeMs.toString(36)}`;
      const tag = `"${version}${encoding ? `-${encoding.name}` : ''}"`;
      const headers = {
        'content-type': type,
        'cache-control': versioned.test(file) ? forGood : askAgain,
        etag: tag,
        vary: 'Accept-Encoding',
      };
      if (encoding) headers['content-encoding'] = encoding.name;
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      fs.readFile(sent, (readError, data) => {
        if (readError) {
          response.writeHead(404).end();
          return;
        }
        headers['content-length'] = data.length;
        response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : data);
      });
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  return {
    port: server.address().port,
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

function usage(message) {
  console.error(`web/serve.mjs: ${message}\nusage: node web/serve.mjs [--lan] [PORT]`);
  process.exit(2);
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const words = process.argv.slice(2);
  const lan = words.includes('--lan');
  const rest = words.filter((w) => w !== '--lan');
  if (rest.length > 1) usage(`unexpected '${rest[1]}'`);
  const port = rest.length ? Number(rest[0]) : 8080;
  if (!Number.isInteger(port) || port < 1 || port > 65535) {
    usage(`the port is a whole number from 1 to 65535, not '${rest[0]}'`);
  }
  try {
    const served = await serve({ host: lan ? '0.0.0.0' : '127.0.0.1', port });
    console.log(`Serving web/dist/ on ${served.url}`);
    if (lan) {
      for (const addresses of Object.values(os.networkInterfaces())) {
        for (const a of addresses ?? []) {
          if (a.family === 'IPv4' && !a.internal) {
            console.log(`  on a phone on this network: http://${a.address}:${served.port}/`);
          }
        }
      }
    }
    console.log('Ctrl-C stops it.');
  } catch (error) {
    console.error(`web/serve.mjs: ${error.message}`);
    process.exit(1);
  }
}
