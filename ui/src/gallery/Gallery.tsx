import { useState, type ReactNode } from 'react';
import type { BlockPattern } from '../commands/records';
import { Icon } from '../shell/icons/Icon';
import { BlockPatternEditor, ElectiveChip, electiveCodes, schoolLookups } from '../school';
import { compareNatural } from '../widgets/compareNatural';
import {
  AssignmentCard,
  CollapsibleGroup,
  ComplementaryCard,
  ContextMenu,
  CreateField,
  CreateFieldGroup,
  CreateModal,
  EditableNumber,
  EditableText,
  ElectiveCard,
  EmptyState,
  ExpandAllToggle,
  ListControls,
  NoSchoolState,
  OnCallCard,
  OnCallStackCard,
  Page,
  SearchSelect,
  SortableHeader,
  Stepper,
  SubjectColorPicker,
  Switch,
  TagSelect,
  TrashIcon,
  nextSubjectColor,
  useCursorTooltip,
  useListView,
  type ContextMenuState,
} from '../widgets';
import { foldSearchText } from '../text/foldSearchText';
import { gallerySchool } from './gallerySchool';
import './gallery.css';

// Every widget of the kit, in its states, for looking at both themes in the
// real window. It belongs to the test build only.

// The modules of the kit, in the order the gallery shows them.
export const GALLERY_SECTIONS = [
  'Page',
  'CreateModal',
  'EditableText',
  'EditableNumber',
  'SearchSelect',
  'TagSelect',
  'SortableHeader',
  'ListControls',
  'ExpandAllToggle',
  'Stepper',
  'Switch',
  'TrashIcon',
  'CursorTooltip',
  'Cards',
  'SubjectColorPicker',
  'BlockPatternEditor',
  'ElectiveChip',
] as const;

function Section({ name, children }: { name: (typeof GALLERY_SECTIONS)[number]; children: ReactNode }) {
  return (
    <section className="gallery-section panel" data-widget={name}>
      <div className="panel-head">
        <h2 className="panel-title mono">{name}</h2>
      </div>
      <div className="gallery-body">{children}</div>
    </section>
  );
}

const saved = async () => {};
const refused = async () => {
  throw { kind: 'domain', detail: { code: 'DuplicatedRoomName' } };
};

const rooms = Array.from({ length: 10 }, (_, i) => ({ id: `r-${i + 1}`, label: `Aula ${i + 1}` }));
const teachers = ['Núria Soler', 'Pau Vidal', 'Anna Ferrer', 'Jordi Pons', 'Marta Gil'];

function Selects() {
  const [room, setRoom] = useState<string>('r-3');
  const [department, setDepartment] = useState('');
  const [shape, setShape] = useState('spread');
  return (
    <div className="gallery-row">
      <SearchSelect options={rooms} value={room} onChange={setRoom} ariaLabel="Room" />
      <SearchSelect
        options={[{ id: 'd-sci', label: 'Sciences' }]}
        value={department}
        onChange={setDepartment}
        emptyOptionLabel="— None —"
        placeholder="— None —"
        ariaLabel="Department"
      />
      <SearchSelect
        options={[
          { id: 'spread', label: 'Spread', disabled: true },
          { id: 'fixedBlocks', label: 'Fixed blocks' },
        ]}
        value={shape}
        onChange={setShape}
        sorted={false}
        ariaLabel="Shape"
      />
      <SearchSelect
        options={rooms}
        value={null}
        onChange={() => {}}
        icon={<Icon name="copy" size={13} />}
        ariaLabel="Copy assignments to…"
      />
      <SearchSelect options={rooms} value="r-1" onChange={() => {}} disabled ariaLabel="Disabled" />
    </div>
  );
}

function Tags() {
  const [chosen, setChosen] = useState(['r-2', 'r-7']);
  return (
    <div className="gallery-stack">
      <TagSelect
        options={rooms}
        selectedIds={chosen}
        onAdd={(id) => setChosen((ids) => [...ids, id])}
        onRemove={(id) => setChosen((ids) => ids.filter((other) => other !== id))}
        addLabel="Add room"
      />
      <TagSelect options={rooms} selectedIds={[]} onAdd={() => {}} onRemove={() => {}} emptyLabel="Any room" />
    </div>
  );
}

function TeacherList() {
  const view = useListView<string>(
    [{ id: 'name', label: 'Name', compare: compareNatural }],
    (name, folded) => foldSearchText(name).includes(folded),
  );
  const shown = view.apply(teachers);
  return (
    <div className="panel gallery-list">
      <div className="panel-head list-panel-head">
        <ListControls view={view} />
        <span className="panel-meta">{`${shown.length} of ${teachers.length}`}</span>
      </div>
      <table className="list-table">
        <thead>
          <tr>
            <SortableHeader view={view} sortId="name">
              Name
            </SortableHeader>
            <th>ID</th>
          </tr>
        </thead>
        <tbody>
          {shown.map((name, index) => (
            <tr key={name}>
              <td>{name}</td>
              <td className="mono">{`4800${index}123A`}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function Groups() {
  const [open, setOpen] = useState<Record<string, boolean>>({ sci: true, hum: false });
  const anyOpen = Object.values(open).some(Boolean);
  return (
    <div className="gallery-stack">
      <ExpandAllToggle expanded={anyOpen} onToggle={() => setOpen({ sci: !anyOpen, hum: !anyOpen })} />
      {[
        ['sci', 'Sciences', '3 subjects'],
        ['hum', 'Humanities', '2 subjects'],
      ].map(([key, title, meta]) => (
        <CollapsibleGroup
          key={key}
          title={title}
          meta={meta}
          collapsed={!open[key!]}
          onToggle={() => setOpen((state) => ({ ...state, [key!]: !state[key!] }))}
          actions={
            <button type="button" className="icon icon-danger" aria-label={`Delete ${title}`}>
              <TrashIcon />
            </button>
          }
        >
          <p className="gallery-note">Physics · Chemistry · Biology</p>
        </CollapsibleGroup>
      ))}
    </div>
  );
}

function Creation() {
  const [open, setOpen] = useState(false);
  const [name, setName] = useState('');
  const [color, setColor] = useState(nextSubjectColor(['#2f4ea8']));
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        New room
      </button>
      <CreateModal
        open={open}
        title="New room"
        onClose={() => setOpen(false)}
        onSubmit={() => setOpen(false)}
        canSubmit={name.trim() !== ''}
      >
        <CreateField label="Name">
          <input data-autofocus value={name} placeholder="Room name (e.g. Lab 2)" onChange={(e) => setName(e.target.value)} />
        </CreateField>
        <CreateFieldGroup label="Color">
          <SubjectColorPicker value={color} onChange={setColor} />
        </CreateFieldGroup>
        <CreateFieldGroup label="Specialised for (optional)">
          <TagSelect options={rooms} selectedIds={[]} onAdd={() => {}} onRemove={() => {}} />
        </CreateFieldGroup>
      </CreateModal>
    </>
  );
}

function Tooltips() {
  const { bind, tooltip } = useCursorTooltip();
  return (
    <>
      <span className="gallery-hover" data-testid="tooltip-target" {...bind('On call\nNúria Soler\nPau Vidal')}>
        Hover for a tooltip
      </span>
      {tooltip}
    </>
  );
}

function RosterCards() {
  const { bind, tooltip } = useCursorTooltip();
  const [menu, setMenu] = useState<ContextMenuState | null>(null);
  const items = [
    { key: 'move', label: 'Move to another room…', onSelect: () => {} },
    { key: 'swap', label: 'Swap rooms with…', onSelect: () => {} },
  ];
  return (
    <div
      className="gallery-cards"
      onContextMenu={(event) => {
        event.preventDefault();
        setMenu({ x: event.clientX, y: event.clientY, items });
      }}
    >
      <AssignmentCard
        subjectName="Matemàtiques"
        subjectColor="#2f4ea8"
        teacherName="Núria Soler"
        coTeacherName="Pau Vidal"
        className="1º ESO A"
        roomName="Aula 12"
        showCard
        showTeacher
        showRoom
        pinned
        onOpen={() => {}}
      />
      <AssignmentCard
        subjectName="Biologia"
        subjectColor="#059669"
        teacherName="Anna Ferrer"
        roomName="Lab 2"
        showCard={false}
        showTeacher
        showRoom
        pinned={false}
        onOpen={() => {}}
      />
      <ElectiveCard title="Second language" subtitle="FR/DE/IT" hint="3 options" pinned onOpen={() => {}} />
      <OnCallCard teacherNames={['Jordi Pons', 'Marta Gil']} onOpen={() => {}} />
      <OnCallStackCard teacherNames={teachers} bind={bind} onOpen={() => {}} />
      <ComplementaryCard
        name="Library"
        code="BIB"
        color="#8b5cf6"
        teacherNames={['Marta Gil']}
        showTeachers
        onOpen={() => {}}
      />
      <ContextMenu menu={menu} onClose={() => setMenu(null)} />
      {tooltip}
    </div>
  );
}

function Patterns() {
  const { bind, tooltip } = useCursorTooltip();
  const [spread, setSpread] = useState<BlockPattern>({ kind: 'spread' });
  const [fixed, setFixed] = useState<BlockPattern>({ kind: 'fixedBlocks', blocks: [2, 2, 1], gaps: [1, 0] });
  return (
    <div className="gallery-stack">
      <BlockPatternEditor pattern={spread} slots={6} classDays={5} onChange={setSpread} tooltipBind={bind} />
      <BlockPatternEditor pattern={fixed} slots={5} classDays={5} onChange={setFixed} tooltipBind={bind} />
      {tooltip}
    </div>
  );
}

export function Gallery() {
  const [hours, setHours] = useState(3);
  const [together, setTogether] = useState(true);
  const [color, setColor] = useState('#d94b3a');
  const { subjectsById } = schoolLookups(gallerySchool);
  const block = gallerySchool.electives[0]!;
  return (
    <Page
      title="Widget gallery"
      description="Every shared widget, in the theme of the document."
      actions={<button type="button">Page action</button>}
    >
      <Section name="Page">
        <div className="gallery-split">
          <EmptyState icon="users" title="No class groups yet" hint="Add the first class group." action={<button type="button">Add</button>} />
          <EmptyState icon="clipboard" title="No matching class groups" hint="Try another filter." compact />
          <NoSchoolState />
        </div>
      </Section>
      <Section name="CreateModal">
        <Creation />
      </Section>
      <Section name="EditableText">
        <div className="gallery-row">
          <EditableText value="Aula 12" onSave={saved} />
          <EditableText value="" onSave={saved} />
          <EditableText value="Refuses any change" onSave={refused} />
        </div>
      </Section>
      <Section name="EditableNumber">
        <EditableNumber value={25} onSave={saved} />
      </Section>
      <Section name="SearchSelect">
        <Selects />
      </Section>
      <Section name="TagSelect">
        <Tags />
      </Section>
      <Section name="SortableHeader">
        <TeacherList />
      </Section>
      <Section name="ListControls">
        <p className="gallery-note">The filter box heads the list above.</p>
      </Section>
      <Section name="ExpandAllToggle">
        <Groups />
      </Section>
      <Section name="Stepper">
        <Stepper value={hours} onChange={setHours} min={1} max={6} ariaLabel="Hours/week" />
      </Section>
      <Section name="Switch">
        <div className="gallery-row">
          <label className="switch-field">
            <Switch checked={together} onChange={setTogether} ariaLabel="All together" />
            <span className="switch-field-title">All together</span>
          </label>
          <Switch checked={false} onChange={() => {}} ariaLabel="Off" />
          <Switch checked onChange={() => {}} disabled ariaLabel="Disabled" />
        </div>
      </Section>
      <Section name="TrashIcon">
        <button type="button" className="icon icon-danger" aria-label="Delete">
          <TrashIcon />
        </button>
      </Section>
      <Section name="CursorTooltip">
        <Tooltips />
      </Section>
      <Section name="Cards">
        <RosterCards />
      </Section>
      <Section name="SubjectColorPicker">
        <div className="gallery-row">
          <SubjectColorPicker value={color} onChange={setColor} />
          <span className="mono">{color}</span>
          <span className="gallery-note">next free: {nextSubjectColor([color])}</span>
        </div>
      </Section>
      <Section name="BlockPatternEditor">
        <Patterns />
      </Section>
      <Section name="ElectiveChip">
        <ElectiveChip codes={electiveCodes(block, subjectsById)} slots={block.weeklySlotsRequired} title={block.name} />
      </Section>
    </Page>
  );
}
