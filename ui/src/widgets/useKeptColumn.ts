import { useLayoutEffect, type RefObject } from 'react';

// A table laid out by its content meets a lack of room by narrowing every
// column that can give way in proportion to what it asks for, so every cut
// text loses a little. A column of set width keeps it while the others give
// way down to their least, and gives way only after them. Each column whose
// header has the class "kept-column" is set to the width its widest cell
// needs with every cut text whole: its texts are cut only once the rest of
// the table is at its least.
//
// A text allowed more than one line (a -webkit-line-clamp above 1) asks for
// the width in which its words fill those lines, and for its one line only
// while that cuts no other text of the table: one long name takes a second
// line rather than narrow every other row.
//
// Measured after every render and whenever the table changes size (a text
// size, a font); written only when it changes, so a render that changes
// nothing forces no layout, unless a text at its lines tries its one line
// again (and only while no other text is cut).
export function useKeptColumn(table: RefObject<HTMLTableElement | null>) {
  useLayoutEffect(() => {
    const element = table.current;
    if (!element) return;
    const measure = () => keepColumns(element);
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  });
}

// A cut text: the first child of a `.gives-way` (theme/base.css).
const CUT_TEXT = '.gives-way > :first-child';

interface KeptColumn {
  header: HTMLTableCellElement;
  column: number;
  // With its texts on as many lines as they may take, and on one line.
  least: number;
  whole: number;
}

function keepColumns(table: HTMLTableElement) {
  const headers = [...(table.tHead?.rows[0]?.cells ?? [])].filter((cell) => cell.classList.contains('kept-column'));
  const kept: KeptColumn[] = headers.map((header) => {
    const column = columnOf(header);
    return { header, column, ...columnWidths(table, column) };
  });
  if (kept.length === 0) return;
  const columns = new Set(kept.map(({ column }) => column));
  const holds = (width: (column: KeptColumn) => number) => kept.every((column) => column.header.style.width === pixels(width(column)));
  const set = (width: (column: KeptColumn) => number) => {
    for (const column of kept) {
      const value = pixels(width(column));
      if (column.header.style.width !== value) column.header.style.width = value;
    }
  };
  const least = (column: KeptColumn) => column.least;
  const whole = (column: KeptColumn) => column.whole;

  // At their least with another text cut already, their whole would cut more.
  if (holds(least) && cutBeside(table, columns)) return;
  set(whole);
  if (kept.some((column) => column.whole > column.least) && cutBeside(table, columns)) set(least);
}

const pixels = (width: number) => (width > 0 ? `${width}px` : '');

const columnOf = (cell: HTMLTableCellElement) =>
  [...(cell.parentElement as HTMLTableRowElement).cells].slice(0, cell.cellIndex).reduce((sum, c) => sum + c.colSpan, 0);

// Whether a cut text of the table outside the kept columns hides some of
// its text (a nested table's texts are its own).
function cutBeside(table: HTMLTableElement, columns: ReadonlySet<number>): boolean {
  for (const text of table.querySelectorAll<HTMLElement>(CUT_TEXT)) {
    const cell = text.closest<HTMLTableCellElement>('td, th');
    if (!cell || cell.closest('table') !== table || columns.has(columnOf(cell))) continue;
    if (text.scrollWidth > text.clientWidth) return true;
  }
  return false;
}

function columnWidths(table: HTMLTableElement, column: number): { least: number; whole: number } {
  let [least, whole] = [0, 0];
  for (const body of table.tBodies) {
    for (const row of body.rows) {
      const cell = cellAt(row, column);
      if (!cell) continue;
      const widths = cellWidths(cell);
      [least, whole] = [Math.max(least, widths.least), Math.max(whole, widths.whole)];
    }
  }
  return { least: Math.ceil(least), whole: Math.ceil(whole) };
}

// The cell of the row that starts at the column and spans it alone.
function cellAt(row: HTMLTableRowElement, column: number): HTMLTableCellElement | null {
  let start = 0;
  for (const cell of row.cells) {
    if (start === column) return cell.colSpan === 1 ? cell : null;
    start += cell.colSpan;
    if (start > column) return null;
  }
  return null;
}

// The cell's padding and its widest child, with what its cut texts hide.
// Layout widths, not the boxes on screen: a page sliding in is scaled. They
// are whole pixels, so a pixel more keeps a fraction from cutting a text.
function cellWidths(cell: HTMLTableCellElement): { least: number; whole: number } {
  let [least, whole] = [0, 0];
  for (const child of cell.children) {
    if (!(child instanceof HTMLElement)) continue;
    let [toLeast, toWhole] = [0, 0];
    for (const text of child.querySelectorAll<HTMLElement>(CUT_TEXT)) {
      const needs = textWidths(text);
      toLeast += needs.least - text.clientWidth;
      toWhole += needs.whole - text.clientWidth;
    }
    least = Math.max(least, child.offsetWidth + toLeast);
    whole = Math.max(whole, child.offsetWidth + toWhole);
  }
  if (whole === 0) return { least: 0, whole: 0 };
  const style = getComputedStyle(cell);
  const padding = 1 + parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
  return { least: least + padding, whole: whole + padding };
}

// The width a text's box needs to show it whole: on one line, and on as
// many as it may take.
function textWidths(text: HTMLElement): { least: number; whole: number } {
  const style = getComputedStyle(text);
  const lines = parseInt(style.getPropertyValue('-webkit-line-clamp'), 10);
  const words = (text.textContent ?? '').split(/\s+/).filter((word) => word !== '');
  const measure = lines > 1 && words.length > 1 ? measureIn(style) : null;
  if (!measure) return { least: text.scrollWidth, whole: text.scrollWidth };
  const padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
  return { least: padding + wrappedWidth(words, lines, measure), whole: padding + measure(words.join(' ')) };
}

// The least width in which breaking between words, as lines break, lays
// the words out on at most `lines` lines.
function wrappedWidth(words: string[], lines: number, measure: (text: string) => number): number {
  const widths = words.map(measure);
  const space = measure(' ');
  const fits = (width: number) => {
    let [count, line] = [0, 0];
    for (const word of widths) {
      if (count > 0 && line + space + word <= width) line += space + word;
      else [count, line] = [count + 1, word];
    }
    return count <= lines;
  };
  let [low, high] = [Math.max(...widths), measure(words.join(' '))];
  while (high - low > 0.25) {
    const middle = (low + high) / 2;
    if (fits(middle)) high = middle;
    else low = middle;
  }
  return high;
}

let canvas: CanvasRenderingContext2D | null | undefined;
// The font last given to the canvas: setting one parses it, and a text is
// measured word by word.
let canvasFont = '';

// Widths of texts in the font of the style, or null where nothing draws
// text.
function measureIn(style: CSSStyleDeclaration): ((text: string) => number) | null {
  canvas ??= document.createElement('canvas').getContext('2d');
  const context = canvas;
  if (!context) return null;
  const font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  return (text) => {
    if (canvasFont !== font) {
      context.font = font;
      canvasFont = font;
    }
    return context.measureText(text).width;
  };
}
