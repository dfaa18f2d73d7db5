// The record files the program leaves, offered as downloads and kept in the browser's own
// storage (IndexedDB) as a disk keeps them: each one as the program closed it, there again after
// a reload, a closed tab or a new run, when the program opens it again. Two tabs share the
// storage, and the later write wins, as two programs writing one file on one disk. Storage that
// fails or is refused costs only the keeping: the status line says so, the run goes on, and the
// links still offer the bytes.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  const databaseName = 'quorvath';
  const storeName = 'records';

  // The reason storage failed, in plain words.
  function reasonOf(error) {
    switch (error?.name) {
      case 'QuotaExceededError':
        return "the browser's storage for this page is full";
      case 'SecurityError':
      case 'InvalidStateError':
        return 'this browser does not allow this page to store files';
      case 'UnknownError':
        return "the browser's storage failed";
      default:
        return typeof indexedDB === 'undefined'
          ? 'this browser gives this page no storage'
          : "the browser's storage refused them";
    }
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(databaseName, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(storeName);
      request.onsuccess = () => {
        const database = request.result;
        // A newer page in another tab may need the database: this one gives way.
        database.onversionchange = () => database.close();
        resolve(database);
      };
      request.onerror = () => reject(request.error);
    });
  }

  // One transaction on the records; resolves with what `work` returns once it has committed.
  function transaction(database, mode, work) {
    return new Promise((resolve, reject) => {
      const records = database.transaction(storeName, mode);
      const result = work(records.objectStore(storeName));
      records.oncomplete = () => resolve(result);
      records.onerror = () => reject(records.error);
      records.onabort = () => reject(records.error);
    });
  }

  // downloads: where the links go; deleteButton: "Delete record files", and beside it `deleted`,
  // which says they have gone and holds undoButton; notify(text): a notice for the status line.
  function createRecordStore({ downloads, deleteButton, deleted, undoButton, notify }) {
    const links = new Map();
    let database = null;
    const opened = (async () => {
      try {
        database = await openDatabase();
      } catch (error) {
        notify(
          `Record files cannot be kept in this browser: ${reasonOf(error)}. ` +
            'Download them to keep them.',
        );
      }
    })();

    function showLink(name, bytes, kept) {
      const link = document.createElement('a');
      link.download = name;
      link.textContent = name;
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      if (kept) link.dataset.kept = '';
      const old = links.get(name);
      if (old) {
        URL.revokeObjectURL(old.href);
        old.replaceWith(link);
      } else {
        downloads.append(link);
      }
      links.set(name, link);
      deleteButton.hidden = false;
      deleted.hidden = true;
      delete downloads.dataset.cleared;
      return link;
    }

    // The files as the program last closed them, or as kept: the program's disk. A file it
    // closes before the storage has been read is newer than the kept one.
    const files = new Map();

    // The kept files, offered on load in name order. downloads' data-restored tells that the
    // storage has been read (or could not be).
    (async () => {
      await opened;
      if (!database) return;
      try {
        const read = await transaction(database, 'readonly', (store) => ({
          names: store.getAllKeys(),
          contents: store.getAll(),
        }));
        read.names.result.forEach((key, i) => {
          const name = String(key);
          if (files.has(name)) return;
          files.set(name, new Uint8Array(read.contents.result[i]));
          showLink(name, files.get(name), true);
        });
      } catch (error) {
        notify(`The kept record files could not be read: ${reasonOf(error)}.`);
      }
    })().finally(() => {
      downloads.dataset.restored = '';
    });

    async function keep(name, bytes, link) {
      await opened;
      if (!database) return;
      try {
        await transaction(database, 'readwrite', (store) => store.put(bytes, name));
        if (links.get(name) === link) link.dataset.kept = '';
      } catch (error) {
        notify(
          `${name} could not be kept in this browser: ${reasonOf(error)}. ` +
            'Download it to keep it.',
        );
      }
    }

    // The record file as the program closed it, with its exact bytes, in place of the link
    // offered before; and kept.
    function closed(name, bytes) {
      files.set(name, bytes);
      keep(name, bytes, showLink(name, bytes, false));
    }

    // A delete takes effect at once, everywhere the storage is shared, and can be undone while
    // the page is open: the focus goes to Undo, in the delete button's place.
    let undoable = new Map();
    deleteButton.addEventListener('click', async () => {
      undoable = new Map(files);
      for (const link of links.values()) {
        URL.revokeObjectURL(link.href);
        link.remove();
      }
      links.clear();
      files.clear();
      deleted.hidden = false;
      undoButton.focus();
      deleteButton.hidden = true;
      await opened;
      if (!database) return;
      try {
        await transaction(database, 'readwrite', (store) => store.clear());
        downloads.dataset.cleared = '';
      } catch (error) {
        notify(`The kept record files could not be deleted: ${reasonOf(error)}.`);
      }
    });

    // The files deleted come back, kept again, but for one the program has closed since.
    undoButton.addEventListener('click', () => {
      for (const [name, bytes] of undoable) {
        if (files.has(name)) continue;
        files.set(name, bytes);
        keep(name, bytes, showLink(name, bytes, false));
      }
      undoable = new Map();
      deleted.hidden = true;
      deleteButton.focus();
    });

    // What the program's files ask of their disk (src/web/browser_files.h): a file's bytes
    // (undefined when there is none) and a file closed with its bytes.
    return { read: (name) => files.get(name), closed };
  }

  window.quorvath.createRecordStore = createRecordStore;
})();
