#include "base/xml/xml_document.h"
#include "base/xml/xml_file_text.h"

#include <tinyxml.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/system/file.h"

namespace zad::base::xml
{

namespace
{

// TinyXML's own lexical helpers, so that the depth scan reads the text exactly as the parser
// does.
struct Lexer : TiXmlBase
{
    using TiXmlBase::IsAlpha;
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

enum class NodeKind
{
    None,
    Declaration,
    Comment,
    CData,
    Unknown,
    Element,
};

// The node kind that TinyXML's parser would create at `p`.
NodeKind identify(const char* p, TiXmlEncoding encoding)
{
    p = Lexer::SkipWhiteSpace(p, encoding);
    if (!p || !*p || *p != '<')
        return NodeKind::None;
    if (Lexer::StringEqual(p, "<?xml", true, encoding))
        return NodeKind::Declaration;
    if (Lexer::StringEqual(p, "<!--", false, encoding))
        return NodeKind::Comment;
    if (Lexer::StringEqual(p, "<![CDATA[", false, encoding))
        return NodeKind::CData;
    if (Lexer::StringEqual(p, "<!", false, encoding))
        return NodeKind::Unknown;
    if (Lexer::IsAlpha(static_cast<unsigned char>(p[1]), encoding) || p[1] == '_')
        return NodeKind::Element;
    return NodeKind::Unknown;
}

// Parses one node that holds no elements with TinyXML itself; returns where the parser goes
// on (null when it stops). A declaration may fix the document's encoding.
const char* skipLeaf(NodeKind kind, const char* p, TiXmlEncoding& encoding, bool documentLevel)
{
    switch (kind)
    {
        case NodeKind::Declaration:
        {
            TiXmlDeclaration declaration;
            p = declaration.Parse(p, nullptr, encoding);
            if (documentLevel && encoding == TIXML_ENCODING_UNKNOWN)
            {
                const char* name = declaration.Encoding();
                if (*name == 0 || Lexer::StringEqual(name, "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
                    Lexer::StringEqual(name, "UTF8", true, TIXML_ENCODING_UNKNOWN))
                    encoding = TIXML_ENCODING_UTF8;
                else
                    encoding = TIXML_ENCODING_LEGACY;
            }
            return p;
        }
        case NodeKind::Comment:
        {
            TiXmlComment comment;
            return comment.Parse(p, nullptr, encoding);
        }
        case NodeKind::CData:
        {
            TiXmlText text("");
            text.SetCDATA(true);
            return text.Parse(p, nullptr, encoding);
        }
        case NodeKind::Unknown:
        {
            TiXmlUnknown unknown;
            return unknown.Parse(p, nullptr, encoding);
        }
        default:
            return nullptr;
    }
}

struct OpenElement
{
    std::string endTag;  // "</" + name
};

struct DepthScan
{
    std::size_t limit;
    const char* start;
    std::vector<OpenElement> open;
    std::size_t deepest = 0;
    std::size_t where = 0;
    bool tooDeep = false;

    // The start tag at `p` (TinyXML's element parser up to its content). Returns where the
    // parser goes on, with the element pushed when it has content; null when it stops.
    const char* startTag(const char* p, TiXmlEncoding encoding)
    {
        // The parser has made the element and linked it to its parent before it reads a byte
        // of the tag, so the element counts even when its name runs into the end of the text.
        const std::size_t depth = open.size() + 1;
        if (depth > deepest)
            deepest = depth;
        if (depth > limit)
        {
            tooDeep = true;
            where = static_cast<std::size_t>(p - start);
            return nullptr;
        }

        p = Lexer::SkipWhiteSpace(p, encoding);
        if (!p || *p != '<')
            return nullptr;
        p = Lexer::SkipWhiteSpace(p + 1, encoding);
        if (!p)
            return nullptr;
        std::string name;
        p = Lexer::ReadName(p, &name, encoding);
        if (!p || !*p)
            return nullptr;

        for (;;)
        {
            p = Lexer::SkipWhiteSpace(p, encoding);
            if (!p || !*p)
                return nullptr;
            if (*p == '/')
            {
                ++p;
                return *p == '>' ? p + 1 : nullptr;
            }
            if (*p == '>')
            {
                open.push_back(OpenElement{"</" + name});
                return p + 1;
            }
            TiXmlAttribute attribute;
            p = attribute.Parse(p, nullptr, encoding);
            if (!p || !*p)
                return nullptr;
        }
    }

    // The end tag of the innermost open element at `p`; null when the parser stops there.
    const char* endTag(const char* p, TiXmlEncoding encoding)
    {
        const std::string& expected = open.back().endTag;
        if (!Lexer::StringEqual(p, expected.c_str(), false, encoding))
            return nullptr;
        p = Lexer::SkipWhiteSpace(p + expected.size(), encoding);
        if (!p || *p != '>')
            return nullptr;
        open.pop_back();
        return p + 1;
    }

    // Follows TinyXML's document, element and element-content parsing without recursion.
    void run(const char* p)
    {
        TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN;
        const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
        if (u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF)
            encoding = TIXML_ENCODING_UTF8;
        p = Lexer::SkipWhiteSpace(p, encoding);

        const char* withWhiteSpace = p;
        while (p && *p)
        {
            if (open.empty())
            {
                const NodeKind kind = identify(p, encoding);
                if (kind == NodeKind::None)
                    return;
                p = kind == NodeKind::Element ? startTag(p, encoding) : skipLeaf(kind, p, encoding, true);
            }
            else if (*p != '<')
            {
                TiXmlText text("");
                p = text.Parse(TiXmlBase::IsWhiteSpaceCondensed() ? p : withWhiteSpace, nullptr, encoding);
            }
            else if (Lexer::StringEqual(p, "</", false, encoding))
            {
                p = endTag(p, encoding);
            }
            else
            {
                const NodeKind kind = identify(p, encoding);
                if (kind == NodeKind::None)
                    return;
                p = kind == NodeKind::Element ? startTag(p, encoding) : skipLeaf(kind, p, encoding, false);
            }
            withWhiteSpace = p;
            p = Lexer::SkipWhiteSpace(p, encoding);
        }
    }
};

// TinyXML may step up to three bytes past the terminator of a cut multi-byte character; the
// copy it parses ends at the first zero byte and carries spare zero bytes after it.
std::string parseCopy(const char* data, std::size_t size)
{
    const void* zero = std::memchr(data, 0, size);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : size;
    std::string copy;
    copy.reserve(length + 4);
    copy.assign(data, length);
    copy.append(4, '\0');
    return copy;
}

void throwTooDeep(const char* text, std::size_t offset)
{
    std::int32_t row = 1;
    std::int32_t col = 1;
    for (std::size_t i = 0; i < offset; ++i)
    {
        if (text[i] == '\n')
        {
            ++row;
            col = 1;
        }
        else
        {
            ++col;
        }
    }
    CStringUtf8 message(256);
    message.append("XML elements nested deeper than ");
    message << static_cast<std::uint32_t>(CXmlDocument::kMaxDepth);
    message.append(" levels at row ");
    message << row;
    message.append(" col ");
    message << col;
    throw EXmlException(message);
}

}  // namespace

CXmlDocument::CXmlDocument() : m_document(std::make_unique<TiXmlDocument>()) {}

CXmlDocument::~CXmlDocument() = default;

std::size_t CXmlDocument::nestingDepth(const char* text, std::size_t limit, std::size_t* where)
{
    const std::string copy = parseCopy(text, std::strlen(text));
    DepthScan scan{limit, copy.c_str(), {}};
    scan.run(copy.c_str());
    if (where)
        *where = scan.where;
    return scan.deepest;
}

void CXmlDocument::parse(const char* data, std::size_t size)
{
    const std::string copy = parseCopy(data, size);
    DepthScan scan{kMaxDepth, copy.c_str(), {}};
    scan.run(copy.c_str());
    if (scan.tooDeep)
        throwTooDeep(copy.c_str(), scan.where);

    auto document = std::make_unique<TiXmlDocument>();
    const char* stop = document->Parse(copy.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    m_document = std::move(document);
    // TinyXML answers null when the text ran out after a node, else where it stopped reading.
    m_readToEnd = stop == nullptr || *stop == '\0';
    if (m_document->Error())
        CXmlElem::root(*m_document);  // raises the parse error with its row and column
}

bool CXmlDocument::isOneWholeElement() const
{
    const TiXmlNode* first = m_document->FirstChild();
    return m_readToEnd && first != nullptr && first->ToElement() != nullptr &&
           first->NextSibling() == nullptr;
}

void CXmlDocument::parse(const CStringUtf8& text)
{
    parse(text.c_str(), text.size());
}

std::string xmlFileBytes(const CStringUtf8& path)
{
    system::CFile file;
    std::string bytes;
    try
    {
        file.open(path, system::CFile::kReadOnly | system::CFile::kBinary);
        char block[16384];
        for (;;)
        {
            const std::size_t count = file.read(block, sizeof block);
            if (count == 0)
                break;
            bytes.append(block, count);
        }
        file.close();
    }
    catch (...)
    {
        if (file.isOpen())
        {
            try
            {
                file.close();
            }
            catch (...)
            {
            }
        }
        throw;
    }
    return bytes;
}

std::string xmlLineFeeds(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (bytes[i] == '\r')
        {
            text.push_back('\n');
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        }
        else
        {
            text.push_back(bytes[i]);
        }
    }
    return text;
}

void CXmlDocument::loadFile(const CStringUtf8& path)
{
    const std::string text = xmlLineFeeds(xmlFileBytes(path));
    parse(text.data(), text.size());
}

CXmlElem CXmlDocument::root() const
{
    return CXmlElem::root(*m_document);
}

}  // namespace zad::base::xml
