// The global stylesheet, in cascade order: fonts, tokens, base rules.
import './fonts';
import './tokens.css';
import './base.css';
