#include "tools/qeltool/ManifestPicture.h"

#include <new>
#include <utility>

#include "qel/image/QelPicBlock.h"
#include "tools/qeltool/ToolFiles.h"

namespace qeltool {

ManifestPicture::ManifestPicture(std::string dir, const JsonValue& entry, std::string where)
    : dir(std::move(dir)), entry(entry), where(std::move(where))
{
}

unsigned long ManifestPicture::SaveData(QelFile& file)
{
    // The package writer sees only a count; an allocation that fails is said as such here.
    try {
        QelPicBlock picture;
        std::string why;
        if (!LoadEntryPicture(dir, entry, picture, &why)) {
            error = where + why;
            return 0;
        }
        const unsigned long written = picture.SaveData(file);
        if (written == 0)
            error = where + "the picture could not be written";
        return written;
    } catch (const std::bad_alloc&) {
        error = where + "out of memory";
        return 0;
    }
}

}  // namespace qeltool
