// Registers the service worker that keeps the served site for use offline, once the page has
// loaded and the program has started, so that it costs the start nothing. A page opened from a
// disk has none: nothing is cached for it; nor has the page that is one file (quorvath.html,
// which has no manifest), served or not: it has no worker beside it.
'use strict';

(() => {
  if (!('serviceWorker' in navigator)) return;
  if (!/^https?:$/.test(window.location.protocol)) return;
  if (!document.querySelector('link[rel="manifest"]')) return;
  const register = () =>
    navigator.serviceWorker.register('service_worker.js').catch((error) => {
      console.warn(`Quorvath will not work offline: ${error.message}`);
    });
  window.addEventListener('load', () => {
    if (typeof requestIdleCallback === 'function') requestIdleCallback(register, { timeout: 2000 });
    else setTimeout(register, 0);
  });
})();
