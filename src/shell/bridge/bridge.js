// The page's side of the bridge to the shell, injected before any script of
// the page runs, into the window's own documents only. It defines one frozen
// global, window.__QUORVEL__ (typed in ui/src/bridge/types.ts):
//
//   invoke(command, args = {})  calls a program command ("list_schools") or
//       a built-in operation ("window.show"); resolves with the answer, or
//       rejects with the error value exactly as the shell sent it.
//   new Channel()  a stream of messages from the shell, passed inside args;
//       set onmessage to receive them, each once and in order.
//   window, event, app, dialog, process, updater: the built-in operations.
//
// Requests travel through a WebKit message handler with reply, as
// [command, JSON text of args]; every answer is one JSON text
// {"ok":true,"value":…} or {"ok":false,"error":…}. Channel messages arrive
// in batches through window.__quorvelDeliver.
(() => {
  "use strict";
  if (window.__QUORVEL__) return;
  const handler = window.webkit.messageHandlers.quorvel;

  const channels = new Map();
  let nextChannelId = 1;

  class Channel {
    #id;
    constructor() {
      this.#id = nextChannelId++;
      this.onmessage = null;
      channels.set(this.#id, this);
    }
    get id() {
      return this.#id;
    }
    toJSON() {
      return { __quorvelChannel: this.#id };
    }
  }

  function deliver(batch) {
    for (const entry of batch) {
      const channel = channels.get(entry[0]);
      if (!channel) continue;
      if (entry.length === 1) {
        channels.delete(entry[0]);
        continue;
      }
      if (typeof channel.onmessage !== "function") continue;
      try {
        channel.onmessage(entry[1]);
      } catch (error) {
        console.error(error);
      }
    }
  }
  Object.defineProperty(window, "__quorvelDeliver", { value: deliver });

  function invoke(command, args = {}) {
    let text;
    try {
      text = JSON.stringify(args ?? {});
    } catch (error) {
      return Promise.reject(error);
    }
    return handler.postMessage([String(command), text]).then((reply) => {
      const answer = JSON.parse(reply);
      if (answer.ok) return answer.value;
      throw answer.error;
    });
  }

  // Listeners of shell events, such as the window's close request.
  async function listen(event, callback) {
    const channel = new Channel();
    channel.onmessage = (message) => callback(message);
    const id = await invoke("event.listen", { event, handler: channel });
    return () => invoke("event.unlisten", { event, id });
  }

  const windowModule = Object.freeze({
    label: "main",
    show: () => invoke("window.show"),
    title: () => invoke("window.title"),
    setTitle: (title) => invoke("window.set_title", { title }),
    // "light", "dark", or null to follow the system.
    setTheme: (theme) => invoke("window.set_theme", { theme: theme ?? null }),
    // [r, g, b], [r, g, b, a] or "#rrggbb"; null restores the default.
    setBackgroundColor: (color) => invoke("window.set_background_color", { color: color ?? null }),
    startDragging: () => invoke("window.start_dragging"),
    toggleMaximize: () => invoke("window.internal_toggle_maximize"),
    destroy: () => invoke("window.destroy"),
    // The handler may call event.preventDefault() (also after awaiting) to
    // keep the window open; otherwise the window is destroyed once it returns.
    onCloseRequested: (callback) =>
      listen("close-requested", async () => {
        let prevented = false;
        const event = { preventDefault: () => (prevented = true) };
        await callback(event);
        if (!prevented) await invoke("window.destroy");
      }),
  });

  class Update {
    #rid;
    constructor(metadata) {
      this.#rid = metadata.rid;
      this.version = metadata.version;
      this.currentVersion = metadata.currentVersion;
      this.date = metadata.date;
      this.body = metadata.body;
      if (metadata.stagedPackage !== undefined) this.stagedPackage = metadata.stagedPackage;
    }
    #withEvents(operation, onEvent) {
      const channel = new Channel();
      if (onEvent) channel.onmessage = onEvent;
      return invoke(operation, { rid: this.#rid, onEvent: channel });
    }
    download(onEvent) {
      return this.#withEvents("updater.download", onEvent);
    }
    downloadAndInstall(onEvent) {
      return this.#withEvents("updater.download_and_install", onEvent);
    }
    install() {
      return invoke("updater.install", { rid: this.#rid });
    }
    close() {
      return invoke("resources.close", { rid: this.#rid });
    }
  }

  // A primary press on an element that carries the drag-region attribute
  // moves the window; a double click toggles maximisation.
  document.addEventListener(
    "mousedown",
    (event) => {
      if (event.button !== 0 || !(event.target instanceof Element)) return;
      if (!event.target.hasAttribute("data-quorvel-drag-region")) return;
      event.preventDefault();
      const operation = event.detail === 2 ? "window.internal_toggle_maximize" : "window.start_dragging";
      invoke(operation).catch((error) => console.warn("[quorvel] " + operation + " failed:", error));
    },
    true,
  );

  Object.defineProperty(window, "__QUORVEL__", {
    value: Object.freeze({
      invoke,
      Channel,
      window: windowModule,
      event: Object.freeze({ listen }),
      app: Object.freeze({ getVersion: () => invoke("app.version") }),
      dialog: Object.freeze({
        // { directory, multiple, title, defaultPath }: the chosen path (a
        // list when multiple), or null when the user cancels.
        open: (options = {}) => invoke("dialog.open", options),
      }),
      process: Object.freeze({ relaunch: () => invoke("process.restart") }),
      updater: Object.freeze({
        check: async () => {
          const metadata = await invoke("updater.check");
          return metadata ? new Update(metadata) : null;
        },
      }),
    }),
  });
})();
