// Files for the phone's share sheet, or as downloads where the browser has
// none (src/platform/services/web/WebMail.cpp hands them over).
'use strict';
globalThis.mimbeloShare = {
  // Shares `message` ({title, text, files: [{path, name, type}]}, the files read
  // from the app's file system `fs`). Resolves to 0 once shared, 1 when the
  // parent closed the share sheet, 2 when the browser wants a tap first, 3 when
  // it cannot share these files.
  async share(fs, message) {
    let files;
    try {
      files = message.files.map((f) => new File([fs.readFile(f.path)], f.name, { type: f.type || 'application/octet-stream' }));
    } catch (e) {
      return 3;
    }
    const data = { title: message.title, text: message.text };
    if (files.length) data.files = files;
    if (!navigator.share || (navigator.canShare && !navigator.canShare(data))) return 3;
    try {
      await navigator.share(data);
      return 0;
    } catch (e) {
      return e && e.name === 'AbortError' ? 1 : e && e.name === 'NotAllowedError' ? 2 : 3;
    }
  },

  // Saves a file of `fs` as a download of the page under `name`.
  download(fs, path, name, type) {
    const blob = new Blob([fs.readFile(path)], { type });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  },
};
