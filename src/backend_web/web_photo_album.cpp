#include "backend_web/web_photo_album.h"

#include <emscripten.h>

#include <ctime>

namespace backend_web {

namespace {

// The canvas is read in the same task it was drawn in, so WebGL still holds the picture. The
// sharing or the download goes on after this returns; 0 when the canvas cannot be read.
EM_JS(int, keepCanvasAsPhoto, (const char* selector, const char* name), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return 0;
    let url;
    try {
        url = canvas.toDataURL("image/png");
    } catch (e) {
        return 0;
    }
    const fileName = UTF8ToString(name);
    fetch(url).then(r => r.blob()).then(blob => {
        const download = () => {
            const a = document.createElement("a");
            a.href = URL.createObjectURL(blob);
            a.download = fileName;
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(() => URL.revokeObjectURL(a.href), 10000);
        };
        const file = new File([blob], fileName, {type: "image/png"});
        if (navigator.canShare && navigator.canShare({files: [file]}))
            navigator.share({files: [file], title: "Dress-Up Stories"}).catch(download);
        else
            download();
    });
    return 1;
});

}  // namespace

platform::PhotoSaved WebPhotoAlbum::takePhoto() {
    platform::PhotoSaved result;
    renderer_.render({0.99f, 0.95f, 0.96f, 1});
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "Dress-Up Stories %Y-%m-%d %H-%M-%S.png", &local);
    if (!keepCanvasAsPhoto(selector_.c_str(), name)) {
        result.error = "the page could not read its picture";
        return result;
    }
    result.saved = true;
    return result;
}

}  // namespace backend_web
