import './browserGaps';
import '@testing-library/jest-dom/vitest';
import { cleanup, configure } from '@testing-library/react';
import { afterEach } from 'vitest';
import { removeFakeBridge } from './fakeBridge';

// The suite shares the machine with the rest of the build's tests; waiting
// for the interface to settle must not depend on how busy it is.
configure({ asyncUtilTimeout: 10_000 });

afterEach(() => {
  cleanup();
  removeFakeBridge();
  localStorage.clear();
});
