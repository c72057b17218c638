// A loopback update endpoint for the window tests: a key pair made for the
// test run, the manifest "latest.json" and signed packages, served over plain
// HTTP on 127.0.0.1 (which only the test program accepts). The test starts it
// and stops it; it answers at most `maxRequests` requests and never listens
// beyond the loopback.
//
// Keys and signatures follow the files the updater reads: the base64 text of
// a key file (comment line, then "Ed" + key id + public key) and of a
// signature file (comment, "ED" + key id + Ed25519 signature of the
// package's BLAKE2b-512 digest, trusted comment, signature of the first
// signature followed by the trusted comment, which names the release's
// version and file).

import { createHash, generateKeyPairSync, randomBytes, sign } from "node:crypto";
import { createServer } from "node:http";

const b64 = (bytes) => Buffer.from(bytes).toString("base64");

export class UpdateSigner {
  #privateKey;
  #publicKey;
  #keyId = randomBytes(8);

  constructor() {
    const { privateKey, publicKey } = generateKeyPairSync("ed25519");
    this.#privateKey = privateKey;
    this.#publicKey = Buffer.from(publicKey.export({ format: "jwk" }).x, "base64url");
  }

  publicKeySetting() {
    const key = Buffer.concat([Buffer.from("Ed"), this.#keyId, this.#publicKey]);
    return b64(`untrusted comment: test update key\n${b64(key)}\n`);
  }

  // `pkg` signed as the release `version` whose file is `file`.
  sign(pkg, version, file = "update.tar.gz") {
    const trustedComment = `timestamp:${Math.floor(Date.now() / 1000)}\tfile:${file}\tversion:${version}`;
    const digest = createHash("blake2b512").update(pkg).digest();
    const signature = sign(null, digest, this.#privateKey);
    const commentSignature = sign(null, Buffer.concat([signature, Buffer.from(trustedComment)]), this.#privateKey);
    const line = Buffer.concat([Buffer.from("ED"), this.#keyId, signature]);
    return b64(`untrusted comment: test signature\n${b64(line)}\ntrusted comment: ${trustedComment}\n${b64(commentSignature)}\n`);
  }
}

export class UpdateServer {
  #server;
  #routes = new Map();
  #held = new Map();
  #served = 0;

  constructor({ maxRequests = 200 } = {}) {
    this.maxRequests = maxRequests;
    this.requests = [];
  }

  async start() {
    this.#server = createServer((request, response) => this.#answer(request, response));
    await new Promise((resolve, reject) => {
      this.#server.once("error", reject);
      this.#server.listen(0, "127.0.0.1", resolve);
    });
    this.port = this.#server.address().port;
    return this;
  }

  address(path) {
    return `http://127.0.0.1:${this.port}${path}`;
  }

  // Answers `path` with `body`; with `holdAfter`, the body stops after that
  // many bytes until `release(path)`.
  serve(path, body, { holdAfter } = {}) {
    this.#routes.set(path, { body: Buffer.from(body), holdAfter });
  }

  // The manifest offering `pkg` as `version`, signed by `signature`.
  offer({ version, pkg, signature, notes = "", holdAfter }) {
    this.serve("/update.tar.gz", pkg, { holdAfter });
    this.serve(
      "/latest.json",
      JSON.stringify({
        version,
        notes,
        date: new Date().toISOString(),
        packages: {
          [platformName()]: { url: this.address("/update.tar.gz"), signature },
        },
      }),
    );
  }

  // The manifest offering this program's own version: nothing to update.
  offerNothing() {
    this.serve("/latest.json", JSON.stringify({ version: "2.2.0", packages: {} }));
  }

  // Resolves once a held body has sent its first part.
  waitUntilHeld(path) {
    return new Promise((resolve) => {
      const held = this.#held.get(path);
      if (held) resolve();
      else this.#held.set(path, { onHeld: resolve });
    });
  }

  release(path) {
    this.#held.get(path)?.finish?.();
    this.#held.delete(path);
  }

  async stop() {
    for (const path of [...this.#held.keys()]) this.release(path);
    this.#server?.closeAllConnections();
    await new Promise((resolve) => (this.#server ? this.#server.close(resolve) : resolve()));
  }

  #answer(request, response) {
    const path = new URL(request.url, "http://127.0.0.1").pathname;
    this.requests.push(path);
    const route = this.#routes.get(path);
    if (++this.#served > this.maxRequests || !route) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Length": route.body.length, "Content-Type": "application/octet-stream" });
    if (route.holdAfter === undefined) {
      response.end(route.body);
      return;
    }
    response.write(route.body.subarray(0, route.holdAfter));
    const waiting = this.#held.get(path);
    this.#held.set(path, { finish: () => response.end(route.body.subarray(route.holdAfter)) });
    waiting?.onHeld?.();
  }
}

function platformName() {
  const arch = { x64: "x86_64", arm64: "aarch64" }[process.arch] ?? process.arch;
  return `linux-${arch}`;
}
