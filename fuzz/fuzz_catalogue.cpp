// Message catalogues from outside bytes: the whole-file check, then lookups of every kind and the
// plural rule over a spread of counts, for whatever was accepted.
#include "FuzzInput.h"
#include "qel/core/QelMessageCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile(data, size, ".mo");
    QelMessageCatalogue catalogue;
    std::string error;
    if (!catalogue.Load(path.c_str(), &error))
        return 0;
    std::vector<std::string> keys;
    catalogue.ForEachMessage([&](std::string_view key, std::string_view, const std::vector<std::string>&) { keys.emplace_back(key); });
    for (const std::string& key : keys) {
        const size_t cut = key.find(QelMessageCatalogue::kContextSeparator);
        const std::string_view context = cut == std::string::npos ? std::string_view() : std::string_view(key).substr(0, cut);
        const std::string_view source = cut == std::string::npos ? std::string_view(key) : std::string_view(key).substr(cut + 1);
        catalogue.Find(context, source);
        for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 21ul, 101ul, 0xfffffffful})
            catalogue.FindPlural(context, source, n);
    }
    return 0;
}
