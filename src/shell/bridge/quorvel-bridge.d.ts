// Types of window.__QUORVEL__, the bridge that bridge.js injects into the
// window's documents. The interface keeps its own thin client over these.

export type ErrorValue = string | { kind: string; detail: unknown };

export declare class Channel<T = unknown> {
  readonly id: number;
  // Messages that arrive while no handler is set are dropped.
  onmessage: ((message: T) => void) | null;
}

export type DownloadEvent =
  | { event: "Started"; data: { contentLength: number | null } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

export interface Update {
  readonly version: string;
  readonly currentVersion: string;
  readonly date: string | null;
  readonly body: string | null;
  // Where this version's verified package already waits, staged; absent when not.
  readonly stagedPackage?: string;
  download(onEvent?: (event: DownloadEvent) => void): Promise<null>;
  downloadAndInstall(onEvent?: (event: DownloadEvent) => void): Promise<null>;
  install(): Promise<null>;
  close(): Promise<null>;
}

export interface QuorvelBridge {
  // Rejects with the command's error value as sent: an object with kind and
  // detail, or a plain string.
  invoke<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T>;
  Channel: { new <T = unknown>(): Channel<T> };
  window: {
    readonly label: "main";
    show(): Promise<null>;
    title(): Promise<string>;
    setTitle(title: string): Promise<null>;
    setTheme(theme: "light" | "dark" | null): Promise<null>;
    setBackgroundColor(color: [number, number, number] | [number, number, number, number] | string | null): Promise<null>;
    startDragging(): Promise<null>;
    toggleMaximize(): Promise<null>;
    destroy(): Promise<null>;
    onCloseRequested(handler: (event: { preventDefault(): void }) => void | Promise<void>): Promise<() => Promise<null>>;
  };
  event: { listen(event: string, handler: (message: unknown) => void): Promise<() => Promise<null>> };
  app: { getVersion(): Promise<string> };
  dialog: {
    open(options?: { directory?: boolean; multiple?: boolean; title?: string; defaultPath?: string }): Promise<string | string[] | null>;
  };
  process: { relaunch(): Promise<never> };
  updater: { check(): Promise<Update | null> };
}

declare global {
  interface Window {
    readonly __QUORVEL__?: QuorvelBridge;
  }
}
