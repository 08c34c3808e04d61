/*
 * Copies stored settings, looked up by key, into a plain struct; a view does not follow later
 * changes, so a new one must be taken.
 */
#include "SettingsView.h"

namespace kapplay {

SettingsView SettingsView::Of(const Settings& settings) {
    SettingsView view;
    // Only the volume passes its own fallback; the other numbers use Int's default of 0.
    view.volume = settings.Int("sound.volume", 100);
    view.soundQuality = settings.Int("sound.quality");
    view.zoom = settings.Int("window.zoom");
    // Any nonzero number counts as on.
    view.fullScreen = settings.Int("window.fullscreen") != 0;
    view.screenCaptureFolder = settings.Text("misc.screen_capture_folder");
    view.screenCaptureType = settings.Int("misc.screen_capture_type");
    view.pngLevel = settings.Int("misc.screen_capture_png_level");
    view.jpegQuality = settings.Int("misc.screen_capture_jpeg_quality");
    view.movieCaptureFolder = settings.Text("misc.movie_capture_folder");
    view.movieResize = settings.Int("misc.movie_resize") != 0;
    view.movieWidth = settings.Int("misc.movie_width");
    view.movieHeight = settings.Int("misc.movie_height");
    return view;
}

}  // namespace kapplay
