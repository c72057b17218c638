import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import ts from 'typescript';
import { describe, expect, it } from 'vitest';

// records.ts restates the shell's records by hand. The shell's build writes
// their keys from the records' own field lists (QUORVEL_RECORD_SHAPES names
// that file):
//   { "SchoolDetail": { "keys": { "id": null, "departments": "DepartmentDto", … } },
//     "RosterPin": { "tagKey": "kind", "variants": { "session": { "classGroupId": null, … } } } }
// where a key's value names the record or union it holds, or is null. Each
// type below is held against its record, down through the records it holds,
// so a key or variant renamed on one side only fails here.

interface RecordShape {
  keys: Record<string, string | null>;
}
interface UnionShape {
  tagKey: string;
  variants: Record<string, Record<string, string | null>>;
}
type CppShape = RecordShape | UnionShape;

// What a type of records.ts holds: an object with its keys (open when it has
// an index signature, so that it names only some keys), a tagged union, or
// a plain value.
type TsShape =
  | { kind: 'object'; keys: Map<string, ts.TypeNode>; open: boolean }
  | { kind: 'union'; tagKey: string; variants: Map<string, TsShape & { kind: 'object' }> }
  | { kind: 'unknown' }
  | { kind: 'plain' };

// The page's type, the record it restates.
const checkedTypes: [string, string][] = [
  ['SchoolSummary', 'SchoolSummary'],
  ['SchoolDetail', 'SchoolDetail'],
  ['ElectiveSubjectAssignmentDto', 'ElectiveSubjectAssignmentDto'],
  ['GroupMemberDto', 'SimultaneousMemberDto'],
  ['GroupMemberDto', 'FollowsMemberDto'],
  ['EventLogEntryDto', 'EventLogEntryDto'],
  ['HistoryEntryDto', 'HistoryEntryDto'],
  ['RosterResultSummary', 'RosterResultSummary'],
  ['RosterSolution', 'RosterSolution'],
  ['RosterListEntry', 'RosterListEntry'],
  ['ValidationReport', 'ValidationReport'],
  ['RosterEditCommand', 'RosterEditCommand'],
  ['RosterEditOutcome', 'RosterEditOutcome'],
  ['ExportLabels', 'ExportLabels'],
  ['ExportSummary', 'ExportSummary'],
  ['RosterProgress', 'RosterProgress'],
  ['RosterActivity', 'RosterActivity'],
];

class PageTypes {
  private readonly declarations = new Map<string, ts.InterfaceDeclaration | ts.TypeAliasDeclaration>();
  // The declarations a check went through.
  readonly reached = new Set<string>();

  constructor(source: string) {
    const file = ts.createSourceFile('records.ts', source, ts.ScriptTarget.ES2022, true);
    for (const statement of file.statements) {
      if (ts.isInterfaceDeclaration(statement) || ts.isTypeAliasDeclaration(statement)) {
        this.declarations.set(statement.name.text, statement);
      }
    }
  }

  // The exported types that hold keys: every one of them must be checked.
  keyed(): string[] {
    return [...this.declarations.keys()].filter((name) => {
      const shape = this.named(name);
      return shape.kind === 'object' || shape.kind === 'union';
    });
  }

  named(name: string): TsShape {
    const declaration = this.declarations.get(name);
    if (!declaration) throw new Error(`records.ts declares no ${name}`);
    this.reached.add(name);
    return ts.isInterfaceDeclaration(declaration)
      ? this.members(declaration.members)
      : this.shape(declaration.type);
  }

  shape(node: ts.TypeNode): TsShape {
    if (ts.isParenthesizedTypeNode(node)) return this.shape(node.type);
    if (node.kind === ts.SyntaxKind.UnknownKeyword) return { kind: 'unknown' };
    if (ts.isTypeLiteralNode(node)) return this.members(node.members);
    if (ts.isArrayTypeNode(node)) return this.shape(node.elementType);
    if (ts.isIntersectionTypeNode(node)) return this.intersection(node.types);
    if (ts.isUnionTypeNode(node)) return this.union(node.types);
    if (ts.isTypeReferenceNode(node) && ts.isIdentifier(node.typeName)) {
      const name = node.typeName.text;
      if (name === 'Record' && node.typeArguments?.length === 2) return this.record(node.typeArguments);
      if (this.declarations.has(name)) return this.named(name);
    }
    return { kind: 'plain' };
  }

  // A tag's value: one text or several.
  tags(node: ts.TypeNode): string[] {
    if (ts.isLiteralTypeNode(node) && ts.isStringLiteral(node.literal)) return [node.literal.text];
    if (ts.isUnionTypeNode(node)) return node.types.flatMap((member) => this.tags(member));
    if (ts.isTypeReferenceNode(node) && ts.isIdentifier(node.typeName)) {
      const declaration = this.declarations.get(node.typeName.text);
      if (declaration && ts.isTypeAliasDeclaration(declaration)) return this.tags(declaration.type);
    }
    return [];
  }

  private members(members: ts.NodeArray<ts.TypeElement>): TsShape {
    const keys = new Map<string, ts.TypeNode>();
    let open = false;
    for (const member of members) {
      if (ts.isIndexSignatureDeclaration(member)) open = true;
      if (ts.isPropertySignature(member) && member.type && ts.isIdentifier(member.name)) {
        keys.set(member.name.text, member.type);
      }
    }
    return { kind: 'object', keys, open };
  }

  private intersection(parts: ts.NodeArray<ts.TypeNode>): TsShape {
    const keys = new Map<string, ts.TypeNode>();
    let open = false;
    for (const part of parts) {
      const shape = this.shape(part);
      if (shape.kind !== 'object') throw new Error('an intersection of something other than objects');
      shape.keys.forEach((type, key) => keys.set(key, type));
      open ||= shape.open;
    }
    return { kind: 'object', keys, open };
  }

  // `X | null` is X; a union of plain values is plain; any other union is
  // tagged by `kind`, one variant per tag (a variant may name several tags).
  private union(members: ts.NodeArray<ts.TypeNode>): TsShape {
    const held = members.filter(
      (member) => !(ts.isLiteralTypeNode(member) && member.literal.kind === ts.SyntaxKind.NullKeyword),
    );
    if (held.length === 1) return this.shape(held[0]!);
    const shapes = held.map((member) => this.shape(member));
    if (shapes.every((shape) => shape.kind === 'plain')) return { kind: 'plain' };
    const variants = new Map<string, TsShape & { kind: 'object' }>();
    for (const shape of shapes) {
      const tag = shape.kind === 'object' ? shape.keys.get('kind') : undefined;
      if (shape.kind !== 'object' || !tag) throw new Error('a union of objects without a kind');
      const keys = new Map(shape.keys);
      keys.delete('kind');
      for (const name of this.tags(tag)) variants.set(name, { ...shape, keys });
    }
    return { kind: 'union', tagKey: 'kind', variants };
  }

  // Record<'a' | 'b', T> has the keys a and b; Record<Uuid, T> is a map, so
  // it holds what T holds, as the shell's text-keyed maps do.
  private record([key, value]: ts.NodeArray<ts.TypeNode>): TsShape {
    const names = this.tags(key!);
    if (names.length === 0) return this.shape(value!);
    return { kind: 'object', keys: new Map(names.map((name) => [name, value!])), open: false };
  }
}

// Every difference between the page's type and the record, by path.
function differences(
  page: PageTypes,
  shapes: Record<string, CppShape>,
  shape: TsShape,
  recordName: string,
  path: string,
): string[] {
  const record = shapes[recordName];
  if (!record) return [`${path}: the shell writes no record ${recordName}`];
  if (shape.kind === 'unknown') return [];
  if ('keys' in record) {
    if (shape.kind !== 'object') return [`${path}: ${recordName} is a record, the page's type is not`];
    return keyDifferences(page, shapes, shape, record.keys, path);
  }
  if (shape.kind !== 'union' || shape.tagKey !== record.tagKey) {
    return [`${path}: ${recordName} is a union tagged by "${record.tagKey}", the page's type is not`];
  }
  const found: string[] = [];
  const tags = (names: Iterable<string>) => [...names].sort().join(', ');
  if (tags(shape.variants.keys()) !== tags(Object.keys(record.variants))) {
    found.push(`${path}: tags ${tags(shape.variants.keys())}, the shell's ${tags(Object.keys(record.variants))}`);
  }
  for (const [tag, keys] of Object.entries(record.variants)) {
    const variant = shape.variants.get(tag);
    if (variant) found.push(...keyDifferences(page, shapes, variant, keys, `${path}[${tag}]`));
  }
  return found;
}

function keyDifferences(
  page: PageTypes,
  shapes: Record<string, CppShape>,
  shape: TsShape & { kind: 'object' },
  keys: Record<string, string | null>,
  path: string,
): string[] {
  const found: string[] = [];
  for (const key of shape.keys.keys()) {
    if (!(key in keys)) found.push(`${path}.${key}: the shell writes no such key`);
  }
  for (const [key, nested] of Object.entries(keys)) {
    const type = shape.keys.get(key);
    if (!type) {
      if (!shape.open) found.push(`${path}.${key}: missing from the page's type`);
      continue;
    }
    const held = page.shape(type);
    if (nested) {
      found.push(...differences(page, shapes, held, nested, `${path}.${key}`));
    } else if (held.kind === 'object' || held.kind === 'union') {
      found.push(`${path}.${key}: the shell writes a plain value, the page's type holds keys`);
    }
  }
  return found;
}

function check(source: string, shapes: Record<string, CppShape>) {
  const page = new PageTypes(source);
  const found = checkedTypes.flatMap(([typeName, recordName]) =>
    differences(page, shapes, page.named(typeName), recordName, typeName),
  );
  const unchecked = page.keyed().filter((name) => !page.reached.has(name));
  return { found, unchecked };
}

const recordsSource = readFileSync(join(import.meta.dirname, 'records.ts'), 'utf8');
const shapesFile = process.env.QUORVEL_RECORD_SHAPES;
const shapesPresent = shapesFile !== undefined && existsSync(shapesFile);
const skipReason = !shapesFile
  ? 'skipped: QUORVEL_RECORD_SHAPES is not set'
  : `skipped: no record shapes at ${shapesFile}`;

describe(`records.ts against the shell's record shapes${shapesPresent ? '' : ` (${skipReason})`}`, () => {
  if (!shapesPresent) {
    it.skip(skipReason, () => {});
    return;
  }
  const shapes = JSON.parse(readFileSync(shapesFile, 'utf8')) as Record<string, CppShape>;

  it('has every key and variant tag of every record, and no other', () => {
    const { found, unchecked } = check(recordsSource, shapes);
    expect(found).toEqual([]);
    expect(unchecked).toEqual([]);
  });

  // The check itself: a page type edited one way and a record the other.
  it.each([
    ['a renamed key', 'sessionsTotal: number;\n}\n\nexport interface Validation', 'sessionsCount: number;\n}\n\nexport interface Validation'],
    ['a renamed tag', "{ kind: 'addRooms';", "{ kind: 'addRoom';"],
    ['a dropped key', '  numberOfStudents: number;\n', ''],
  ])('fails on %s in records.ts', (_, from, to) => {
    const edited = recordsSource.replace(from, to);
    expect(edited).not.toBe(recordsSource);
    expect(check(edited, shapes).found).not.toEqual([]);
  });

  it('fails on a key renamed in the shell only', () => {
    const renamed = structuredClone(shapes);
    const keys = (renamed.SlotRef as RecordShape).keys;
    keys.startTime = keys.start!;
    delete keys.start;
    expect(check(recordsSource, renamed).found).toContain(
      'RosterEditCommand[moveToRoom].session[assignment].slot.start: the shell writes no such key',
    );
  });
});
