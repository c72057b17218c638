import type { Channel, QuorvelBridge } from './types';

// The interface's one way into the desktop shell. Outside the shell (the
// interface opened in a plain browser) there is no bridge: commands fail
// with an ordinary exception and the window steps are skipped.

export function nativeBridge(): QuorvelBridge | undefined {
  return window.__QUORVEL__;
}

export function insideShell(): boolean {
  return nativeBridge() !== undefined;
}

export function requireBridge(): QuorvelBridge {
  const bridge = nativeBridge();
  if (!bridge) throw new Error('The desktop shell is not available');
  return bridge;
}

// Calls the shell's command and settles as the shell answers: the result as
// parsed JSON, or the command's error value unchanged.
export async function invoke<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  return requireBridge().invoke<T>(command, args);
}

export function createChannel<T>(onMessage?: (message: T) => void): Channel<T> {
  const channel = new (requireBridge().Channel)<T>();
  if (onMessage) channel.onmessage = onMessage;
  return channel;
}

export function nativeWindow(): QuorvelBridge['window'] {
  return requireBridge().window;
}
