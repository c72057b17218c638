// The shape of window.__QUORVEL__, the bridge the desktop shell injects into
// the window's documents before any script of the page runs
// (src/shell/bridge/bridge.js, which this file describes: the one statement
// of its types). Only the interface's own thin client (bridge.ts) touches it.

// A failed command rejects with the error value exactly as the shell sent
// it: an object with kind and detail, or a plain string.
export type ErrorValue = string | { kind: string; detail: unknown };

export interface Channel<T = unknown> {
  readonly id: number;
  // Messages that arrive while no handler is set are dropped.
  onmessage: ((message: T) => void) | null;
}

export type DownloadEvent =
  | { event: 'Started'; data: { contentLength: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

// A pending update found by a check: a handle on an object in the shell.
export interface Update {
  readonly version: string;
  readonly currentVersion: string;
  readonly date: string | null;
  readonly body: string | null;
  // Where this version's verified package already waits, staged by an
  // earlier install (the program never applies it itself); absent when not.
  readonly stagedPackage?: string;
  download(onEvent?: (event: DownloadEvent) => void): Promise<null>;
  downloadAndInstall(onEvent?: (event: DownloadEvent) => void): Promise<null>;
  install(): Promise<null>;
  close(): Promise<null>;
}

export type Rgb = readonly [number, number, number];

export interface NativeWindow {
  readonly label: 'main';
  show(): Promise<null>;
  title(): Promise<string>;
  setTitle(title: string): Promise<null>;
  // null lets the window follow the system.
  setTheme(theme: 'light' | 'dark' | null): Promise<null>;
  // A colour as RGB or RGBA figures or a CSS text; null takes the default.
  setBackgroundColor(color: Rgb | readonly [number, number, number, number] | string | null): Promise<null>;
  // Moves the window with the pointer, as the drag regions do.
  startDragging(): Promise<null>;
  toggleMaximize(): Promise<null>;
  destroy(): Promise<null>;
  // The handler may call preventDefault() (also after awaiting) to keep the
  // window open; otherwise the shell destroys the window once it returns.
  onCloseRequested(
    handler: (event: { preventDefault(): void }) => void | Promise<void>,
  ): Promise<() => Promise<null>>;
}

export interface QuorvelBridge {
  invoke<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T>;
  Channel: { new <T = unknown>(): Channel<T> };
  window: NativeWindow;
  // Resolves with the function that stops listening.
  event: { listen(event: string, handler: (message: unknown) => void): Promise<() => Promise<null>> };
  app: { getVersion(): Promise<string> };
  dialog: {
    open(options?: {
      directory?: boolean;
      multiple?: boolean;
      title?: string;
      defaultPath?: string;
    }): Promise<string | string[] | null>;
  };
  process: { relaunch(): Promise<never> };
  updater: { check(): Promise<Update | null> };
}

declare global {
  interface Window {
    readonly __QUORVEL__?: QuorvelBridge;
  }
}
