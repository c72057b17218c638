// What the webview has and jsdom lacks, in the form the interface relies on.
// Loaded before anything imports React, which looks for some of it as it loads.

// Without AnimationEvent, React listens for the prefixed animation events
// that jsdom never sends; the real webview has it.
if (!('AnimationEvent' in window)) {
  class AnimationEvent extends Event {
    readonly animationName: string;
    constructor(type: string, init: AnimationEventInit = {}) {
      super(type, init);
      this.animationName = init.animationName ?? '';
    }
  }
  Object.assign(window, { AnimationEvent });
}

// jsdom has the dialog element without its modal operations; these do what
// the components rely on: open, close and the close event.
if (!HTMLDialogElement.prototype.showModal) {
  HTMLDialogElement.prototype.showModal = function showModal(this: HTMLDialogElement) {
    this.open = true;
  };
  HTMLDialogElement.prototype.close = function close(this: HTMLDialogElement, value?: string) {
    if (!this.open) return;
    this.open = false;
    if (value !== undefined) this.returnValue = value;
    this.dispatchEvent(new Event('close'));
  };
}

// jsdom hides every popover and cannot show one; showing one here overrides
// its hiding rule.
if (!HTMLElement.prototype.showPopover) {
  HTMLElement.prototype.showPopover = function showPopover(this: HTMLElement) {
    this.style.display = 'block';
  };
  HTMLElement.prototype.hidePopover = function hidePopover(this: HTMLElement) {
    this.style.removeProperty('display');
  };
}

export {};
