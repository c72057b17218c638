import { useLayoutEffect, type RefObject } from 'react';

// A table laid out by its content meets a lack of room by narrowing every
// column that can give way in proportion to what it asks for, so every cut
// text loses a little. A column of set width keeps it while the others give
// way down to their least, and gives way only after them. The column whose
// header has the class "kept-column" is set, through --kept-column, to the
// width its widest cell needs with every cut text whole: its texts are cut
// only once the rest of the table is at its least.
//
// Measured after every render and whenever the table changes size (a text
// size, a font); written only when it changes, so a render that changes
// nothing forces no layout.
export function useKeptColumn(table: RefObject<HTMLTableElement | null>) {
  useLayoutEffect(() => {
    const element = table.current;
    if (!element) return;
    const measure = () => {
      const width = keptColumnWidth(element);
      const value = width > 0 ? `${width}px` : '';
      if (element.style.getPropertyValue('--kept-column') !== value) element.style.setProperty('--kept-column', value);
    };
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  });
}

function keptColumnWidth(table: HTMLTableElement): number {
  const header = table.querySelector<HTMLTableCellElement>('th.kept-column');
  if (!header) return 0;
  const column = columnOf(header);
  let width = 0;
  for (const body of table.tBodies) {
    for (const row of body.rows) {
      const cell = cellAt(row, column);
      if (cell) width = Math.max(width, wholeWidth(cell));
    }
  }
  return Math.ceil(width);
}

const columnOf = (cell: HTMLTableCellElement) =>
  [...(cell.parentElement as HTMLTableRowElement).cells].slice(0, cell.cellIndex).reduce((sum, c) => sum + c.colSpan, 0);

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
function wholeWidth(cell: HTMLTableCellElement): number {
  const style = getComputedStyle(cell);
  let content = 0;
  for (const child of cell.children) {
    if (!(child instanceof HTMLElement)) continue;
    let hidden = 0;
    for (const text of child.querySelectorAll<HTMLElement>('.cut-text')) hidden += text.scrollWidth - text.clientWidth;
    content = Math.max(content, child.offsetWidth + hidden);
  }
  return content === 0 ? 0 : content + 1 + parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
}
