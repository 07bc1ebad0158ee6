// JavaScript the game links in place of emscripten's own.
mergeInto(LibraryManager.library, {
  // How many canvas pixels SDL gives one CSS pixel. The game's pictures and its rasterised text are
  // made for its 640 x 1136 screen, so a canvas finer than one pixel per screen pixel shows no more
  // detail; it only costs fill rate (a phone at 3x would draw 3.5 million pixels a frame for nothing).
  // Up to that point the canvas follows the device's pixels, so nothing is stretched by the page.
  // ?hd=1 in the address draws at the full device ratio.
  emscripten_get_device_pixel_ratio: function () {
    var dpr = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
    if (Module['mcFullPixelRatio']) return dpr;
    var cssPerScreenPixel = Math.min(window.innerWidth / 640, window.innerHeight / 1136);
    return Math.min(dpr, Math.max(1, 1 / cssPerScreenPixel));
  },
});
