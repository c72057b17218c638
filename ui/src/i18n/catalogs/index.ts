import { ca } from './ca';
import { en, type Catalog } from './en';
import { es } from './es';

export type { Catalog, TextKey } from './en';

// The interface languages by their codes, in display order: Spanish, Valencian, English.
export const languages = ['es', 'ca', 'en'] as const;
export type Language = (typeof languages)[number];

export const catalogs: Record<Language, Catalog> = { es, ca, en };
