// The record files the program leaves in its memory file system, offered as downloads.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  function createRecordStore(downloads) {
    const links = new Map();

    // The record file as it is now, with its exact bytes, in place of the link offered before.
    function offer(fileSystem, name) {
      let bytes;
      try {
        bytes = fileSystem.readFile(name);
      } catch {
        return; // it is not there (a failed open): the link offered before stays
      }
      const link = document.createElement('a');
      link.download = name;
      link.textContent = name;
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      const old = links.get(name);
      if (old) {
        URL.revokeObjectURL(old.href);
        old.replaceWith(link);
      } else {
        downloads.append(link);
      }
      links.set(name, link);
    }

    return { offer };
  }

  window.quorvath.createRecordStore = createRecordStore;
})();
