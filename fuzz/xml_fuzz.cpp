// The XML layer: any text parses, or is refused with the layer's own error, without crashing or
// recursing past the nesting guard. The guard's depth is never less than that of the tree
// TinyXML builds from the same bytes. A parsed document is walked through the element handles,
// with the root's first attribute value used as a look-up path.

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/exception.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "fuzz/fuzz_support.h"

using zad::base::CStringUtf8;
using zad::base::xml::CXmlDocument;
using zad::base::xml::CXmlElem;

namespace
{

std::size_t treeDepth(const TiXmlNode& root)
{
    std::size_t deepest = 0;
    std::vector<std::pair<const TiXmlNode*, std::size_t>> pending{{&root, 0}};
    while (!pending.empty())
    {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        for (const TiXmlElement* e = node->FirstChildElement(); e; e = e->NextSiblingElement())
        {
            deepest = std::max(deepest, depth + 1);
            pending.emplace_back(e, depth + 1);
        }
    }
    return deepest;
}

// The guard's promise, checked against TinyXML itself where that is safe to run.
void checkGuard(const std::string& text)
{
    const std::size_t limit = CXmlDocument::kMaxDepth;
    const std::size_t reported = CXmlDocument::nestingDepth(text.c_str(), limit);
    if (reported > limit)
        return;
    // The padding TinyXML may read past a cut multi-byte character.
    const std::string padded = text + std::string(4, '\0');
    TiXmlDocument document;
    document.Parse(padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    const std::size_t built = treeDepth(document);
    if (built > reported)
        zad::fuzz::finding("the nesting guard reports less than the tree TinyXML builds",
                           "reported " + std::to_string(reported) + ", built " + std::to_string(built));
}

void walk(const CXmlElem& root)
{
    std::vector<CXmlElem> pending{root};
    std::size_t visited = 0;
    while (!pending.empty() && visited < 256)
    {
        const CXmlElem element = pending.back();
        pending.pop_back();
        ++visited;
        element.name();
        element.location();
        for (const TiXmlAttribute* a = element.node()->FirstAttribute(); a; a = a->Next())
            element.attribute(CStringUtf8(a->Name())).value();
        for (const TiXmlElement* e = element.node()->FirstChildElement(); e; e = e->NextSiblingElement())
            pending.emplace_back(e);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkGuard(text.substr(0, text.find('\0')));

    CXmlDocument document;
    try
    {
        document.parse(text.data(), text.size());
        const CXmlElem root = document.root();
        walk(root);
        if (const TiXmlAttribute* first = root.node()->FirstAttribute())
        {
            const CStringUtf8 path(first->Value());
            root.findByPath(path);
            root.hasPath(path);
        }
    }
    catch (const zad::base::EException&)
    {
    }
    return 0;
}
