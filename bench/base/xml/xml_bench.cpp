// Parsing a skin-sized document: the depth check before parsing should cost less than the
// parse itself (bar: checked parse at most twice the plain TinyXML parse).
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>

#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"

namespace
{

// Times parsing of one generated document, by TinyXML directly and through CXmlDocument, and then
// a path lookup in the parsed tree. The text, 200 forms of 10 controls each, is built once and
// shared through document(), so both parsers' rates cover the same bytes. Each parse iteration
// creates and destroys its own document object, so freeing the tree is timed as well.
std::string skinDocument()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skin name=\"default\">\n";
    for (int form = 0; form < 200; ++form)
    {
        text += "  <form id=\"f" + std::to_string(form) + "\" x=\"10\" y=\"20\" w=\"300\" h=\"200\">\n";
        text += "    <!-- controls of the form -->\n";
        for (int control = 0; control < 10; ++control)
        {
            // The entity gives the parser something to decode, and the nested font adds a fourth
            // level. Control ids repeat in every form, so one is unique only within its form.
            text += "    <control id=\"c" + std::to_string(control) +
                    "\" type=\"button\" image=\"btn.png\" text=\"key.&amp;label\"><font size=\"12\"/></control>\n";
        }
        text += "  </form>\n";
    }
    text += "</skin>\n";
    return text;
}

const std::string& document()
{
    static const std::string text = skinDocument();
    return text;
}

void BM_TinyXmlParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        TiXmlDocument parsed;
        parsed.Parse(document().c_str());
        benchmark::DoNotOptimize(parsed.RootElement());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_TinyXmlParse);

void BM_CheckedParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        zad::base::xml::CXmlDocument parsed;
        parsed.parse(document().data(), document().size());
        benchmark::DoNotOptimize(parsed.root().node());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_CheckedParse);

void BM_FindByPath(benchmark::State& state)
{
    zad::base::xml::CXmlDocument parsed;
    parsed.parse(document().data(), document().size());
    const zad::base::xml::CXmlElem root = parsed.root();
    // Selects the 151st of 200 forms, then its eighth control, with one value unquoted and one
    // quoted.
    const zad::base::CStringUtf8 path("/form[id=f150]/control[id=\"c7\"]/font");
    for (auto _ : state)
        benchmark::DoNotOptimize(root.findByPath(path).node());
}
BENCHMARK(BM_FindByPath);

}  // namespace
