// IBM Plex Sans (300 to 700) and IBM Plex Mono (300 to 600), bundled with the
// interface: the window loads nothing from the network. Each weight brings
// its subsets with their unicode ranges, so only the glyphs a page uses load.
// The symbols face fills the one glyph they lack.
import '@fontsource/ibm-plex-sans/300.css';
import '@fontsource/ibm-plex-sans/400.css';
import '@fontsource/ibm-plex-sans/500.css';
import '@fontsource/ibm-plex-sans/600.css';
import '@fontsource/ibm-plex-sans/700.css';
import '@fontsource/ibm-plex-mono/300.css';
import '@fontsource/ibm-plex-mono/400.css';
import '@fontsource/ibm-plex-mono/500.css';
import '@fontsource/ibm-plex-mono/600.css';
import './symbols.css';
