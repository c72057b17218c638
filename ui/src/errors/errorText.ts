import { hasText, translate, type TextParams } from '../i18n/translate';

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null;

// The one text a user sees for any failure: a command's error object (a
// service error, an optimizer error wrapping one), a plain-text error of the
// shell, or an exception of the page.
export function errorText(error: unknown): string {
  if (isObject(error)) {
    const { kind, detail } = error;
    if (kind === 'domain' && isObject(detail)) {
      const { code, message } = detail;
      if (typeof code === 'string' && code !== '') {
        const key = `domainError.${code}`;
        // Two codes carry the group's name for their "{groupName}".
        const params = isObject(message) ? (message as TextParams) : undefined;
        return hasText(key) ? translate(key, params) : code;
      }
    }
    if ((kind === 'invalidArgument' || kind === 'persistence') && typeof detail === 'string') {
      return detail;
    }
    if (typeof kind === 'string' && kind !== '') {
      return `${kind}: ${typeof detail === 'string' ? detail : JSON.stringify(detail)}`;
    }
  }
  if (error instanceof Error) return error.message;
  return String(error);
}
