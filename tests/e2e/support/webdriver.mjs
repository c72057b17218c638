// A small W3C WebDriver client over fetch: just the commands the window
// tests use. Errors of the driver become exceptions naming its error code.

export class WebDriverError extends Error {
  constructor(code, message) {
    super(`${code}: ${message}`);
    this.code = code;
  }
}

async function request(method, url, body) {
  const response = await fetch(url, {
    method,
    headers: body === undefined ? {} : { "content-type": "application/json; charset=utf-8" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  let payload;
  try {
    payload = text ? JSON.parse(text) : {};
  } catch {
    throw new WebDriverError("invalid response", `${response.status} ${text.slice(0, 200)}`);
  }
  const value = payload.value;
  // The driver reports its errors with an error status; a successful value
  // may well hold an "error" key of its own.
  if (!response.ok) throw new WebDriverError(value?.error ?? String(response.status), value?.message ?? text);
  return value;
}

export async function driverStatus(baseUrl) {
  return request("GET", `${baseUrl}/status`);
}

export class WebDriverSession {
  #url;

  constructor(baseUrl, id) {
    this.#url = `${baseUrl}/session/${id}`;
    this.id = id;
  }

  static async create(baseUrl, capabilities) {
    const value = await request("POST", `${baseUrl}/session`, { capabilities: { alwaysMatch: capabilities } });
    return new WebDriverSession(baseUrl, value.sessionId);
  }

  setTimeouts(timeouts) {
    return request("POST", `${this.#url}/timeouts`, timeouts);
  }

  // Runs `script` (a function body; `arguments` holds args) in the page.
  execute(script, args = []) {
    return request("POST", `${this.#url}/execute/sync`, { script, args });
  }

  // As execute, with a last argument the script calls with its result.
  executeAsync(script, args = []) {
    return request("POST", `${this.#url}/execute/async`, { script, args });
  }

  // Input as a user gives it: pointer and key sources, each a list of
  // steps, played tick by tick (W3C "perform actions").
  performActions(actions) {
    return request("POST", `${this.#url}/actions`, { actions });
  }

  // Lets go of every key and button the actions left pressed.
  releaseActions() {
    return request("DELETE", `${this.#url}/actions`);
  }

  // Resizes the window, as a user who drags its corner.
  setWindowRect(rect) {
    return request("POST", `${this.#url}/window/rect`, rect);
  }

  delete() {
    return request("DELETE", this.#url);
  }
}
