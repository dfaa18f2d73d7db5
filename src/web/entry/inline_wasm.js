// The single file's loader compiles the .wasm inlined in it at once, from its own bytes.
// Emscripten's loader would fetch() its data: URL, and the page's main thread takes the answer,
// and then its body, only between the page's other scripts: xterm.js's and the page's start
// run first, and the compile could begin only after them.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(
    function (result) {
      receiveInstance(result.instance, result.module);
    },
    function (reason) {
      abort(reason);
    },
  );
  return {};
};
