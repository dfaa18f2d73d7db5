// ESLint for the page's own scripts: plain classic scripts that share one global object,
// window.quorvath, and need no bundler. scripts/lint.sh runs it.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  js.configs.recommended,
  {
    files: ['**/*.js', '**/*.mjs'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'script',
      globals: {
        ...globals.browser,
        // xterm.js's and the program's loaders, each its own script before or after ours.
        Terminal: 'readonly',
        createQuorvath: 'readonly',
      },
    },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      strict: ['error', 'global'],
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      'no-implicit-globals': 'error',
      'no-shadow': 'error',
      'no-unused-vars': ['error', { caughtErrors: 'none' }],
    },
  },
  {
    files: ['eslint.config.js'],
    languageOptions: { sourceType: 'commonjs', globals: globals.node },
  },
  {
    // A worker's global scope is its own.
    files: ['service_worker.js'],
    languageOptions: { globals: globals.serviceworker },
    rules: { 'no-implicit-globals': 'off' },
  },
  // The build's own tools, run by scripts/web.sh with Node.js.
  {
    files: ['**/*.mjs'],
    languageOptions: { sourceType: 'module', globals: globals.node },
  },
];
