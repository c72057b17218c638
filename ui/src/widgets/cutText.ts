// Texts the interface cuts with an ellipsis when their box is too narrow
// (any element styled `text-overflow: ellipsis`). Whether one is cut is read
// from the layout at the moment its tooltip is due, never kept: a text cut
// now may fit after a resize or a change of text size.

const TITLED = '[title]:not([title=""])';
// An element that the pointer or the keyboard takes as a whole: its cut text
// speaks for it wherever on it the pointer rests (its padding, its caret).
const CONTROL = 'button, a[href], [role="button"], [role="option"], [role="tab"], [tabindex]:not([tabindex="-1"])';

export function isCut(element: Element): boolean {
  return (
    element instanceof HTMLElement &&
    element.scrollWidth > element.clientWidth &&
    getComputedStyle(element).textOverflow === 'ellipsis'
  );
}

const wholeText = (element: Element) => (element.textContent ?? '').replace(/\s+/g, ' ').trim();

const firstCutWithin = (control: Element): Element | null =>
  isCut(control) ? control : ([...control.querySelectorAll('*')].find(isCut) ?? null);

// The cut text under the pointer: the node or an element around it up to
// the control or titled element that holds it, else the first cut text of
// that control.
function cutTextAround(node: Element): Element | null {
  for (let element: Element | null = node; element; element = element.parentElement) {
    if (isCut(element)) return element;
    if (element.matches(CONTROL)) return firstCutWithin(element);
    if (element.matches(TITLED)) return null;
  }
  return null;
}

// The title, led by the cut text's whole text unless the title already
// holds it (a card's title names everything its lines cut).
function textFor(titled: Element | null, cut: Element | null): string | null {
  const title = titled?.getAttribute('title') ?? '';
  const whole = cut ? wholeText(cut) : '';
  if (whole !== '' && !title.includes(whole)) return title ? `${whole}\n${title}` : whole;
  return title || null;
}

export interface TooltipSource {
  // The element the tooltip speaks for: it stays while the pointer moves
  // inside it.
  element: Element;
  // Read when the tooltip is due.
  text(): string | null;
}

// What shows when the pointer rests on `node`: a title, a cut text's whole
// text, or both. Null when there is neither now.
export function pointerTooltipSource(node: EventTarget | null): TooltipSource | null {
  if (!(node instanceof Element)) return null;
  const titled = node.closest(TITLED);
  const cut = cutTextAround(node);
  const element = titled ?? (cut ? (node.closest(CONTROL) ?? cut) : null);
  return element && { element, text: () => textFor(titled, cutTextAround(node)) };
}

// What shows when the keyboard focus reaches `element`: its title, a cut
// text it holds, or both.
export function focusTooltipText(element: Element): string | null {
  return textFor(element.matches(TITLED) ? element : null, element.matches(CONTROL) ? firstCutWithin(element) : null);
}
