/*
 * Formats class descriptions from kit::classInfo as Objective-C style declaration texts:
 * properties, methods, protocols, the superclass chain and subclasses. Type encodings go through
 * decodeType, method lists through methodsForClass and properties through formattedPropery. List
 * results that come out empty become none through noneWhenEmpty. Each object overload forwards the
 * object's class name.
 */
#include "client/toolbox/Runtime.h"

#include <algorithm>
#include <set>
#include <utility>

namespace qb {

namespace {

// These codes are matched whole before any prefix rule, so "@" alone reads as "id" and not as an
// object pointer.
const std::pair<std::string_view, std::string_view> kSimpleTypes[] = {
    {"@", "id"},     {"v", "void"},   {"f", "float"}, {"i", "int"}, {"B", "BOOL"},
    {"*", "char *"}, {"d", "double"}, {"#", "class"}, {":", "SEL"}, {"I", "unsigned int"},
};

// The separator goes only between parts: {"a", "b"} with ", " gives "a, b", and an empty list
// gives an empty string.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? std::string(separator) : "") + parts[i];
    return text;
}

// There is always at least one part, and empty parts are kept: "a::b" gives "a", "", "b", and
// "insert:at:" gives "insert", "at", "".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

// Turns an empty list into none, the way the list operations report that there is nothing.
Declarations noneWhenEmpty(std::vector<std::string> texts) {
    if (texts.empty()) return std::nullopt;
    return texts;
}

// The class and its superclasses, nearest first; a loop in the descriptions ends the walk.
std::vector<std::string> superclassChain(std::string_view className) {
    // The chain starts with the name itself even when it has no description, and the seen set
    // stops a cycle in the descriptions from looping forever.
    std::vector<std::string> chain{std::string(className)};
    std::set<std::string> seen{chain.front()};
    for (const auto* info = kit::classInfo(className); info && !info->superclass.empty();
         info = kit::classInfo(info->superclass)) {
        if (!seen.insert(info->superclass).second) break;
        chain.push_back(info->superclass);
    }
    return chain;
}

}  // namespace

std::string decodeType(std::string_view encoding) {
    for (const auto& [code, name] : kSimpleTypes)
        if (encoding == code) return std::string(name);
    // For "@\"NSString\"" the first two characters and the last one are dropped, giving NSString*.
    // An encoding holding '?' skips this rule.
    if (encoding.size() >= 3 && encoding.starts_with('@') && encoding.find('?') == std::string_view::npos)
        return std::string(encoding.substr(2, encoding.size() - 3)) + "*";
    // Pointers recurse on the rest of the encoding, so "^^i" gives "int * *".
    if (encoding.starts_with('^')) return decodeType(encoding.substr(1)) + " *";
    return std::string(encoding);
}

Declarations runtimeProperties(std::string_view className) {
    std::vector<std::string> texts;
    // Only the class's own property list is read; an undescribed class or one without properties
    // gives none.
    if (const auto* info = kit::classInfo(className))
        for (const auto& property : info->properties) texts.push_back(formattedPropery(property));
    return noneWhenEmpty(std::move(texts));
}

std::string runtimeParentClassHierarchy(std::string_view className) {
    std::string text;
    // Each name gets the arrow in front, so the text starts with " -> ", and an undescribed name
    // gives just " -> Name".
    for (const auto& name : superclassChain(className)) text += " -> " + name;
    return text;
}

std::vector<std::string> runtimeSubClasses(std::string_view className) {
    std::vector<std::string> subclasses;
    // Builds the full chain of every described class, so the cost grows with the number of classes
    // times the chain depth.
    for (const auto* info : kit::describedClasses()) {
        auto chain = superclassChain(info->name);
        // A match anywhere in the chain counts, so indirect subclasses and the class itself are
        // included.
        if (std::ranges::find(chain, className) != chain.end()) subclasses.push_back(info->name);
    }
    return subclasses;
}

std::size_t runtimeInstanceSize(std::string_view className) {
    const auto* info = kit::classInfo(className);
    return info ? info->instanceSize : 0;
}

Declarations runtimeClassMethods(std::string_view className) {
    const auto* info = kit::classInfo(className);
    // An undescribed class gives none, and so does a class with no methods of that kind, through
    // methodsForClass.
    return info ? methodsForClass(info->classMethods, "+") : std::nullopt;
}

Declarations runtimeInstanceMethods(std::string_view className) {
    const auto* info = kit::classInfo(className);
    return info ? methodsForClass(info->instanceMethods, "-") : std::nullopt;
}

Declarations runtimeProtocols(std::string_view className) {
    std::vector<std::string> texts;
    if (const auto* info = kit::classInfo(className)) {
        for (const auto& name : info->protocols) {
            const auto* protocol = kit::protocolInfo(name);
            // The nested list appears only when the adopted protocol is itself described and
            // adopts others; otherwise the text is just the name.
            bool adopts = protocol && !protocol->protocols.empty();
            texts.push_back(adopts ? name + " <" + joined(protocol->protocols, ", ") + ">" : name);
        }
    }
    return noneWhenEmpty(std::move(texts));
}

Declarations runtimeProperties(const kit::Object& object) {
    return runtimeProperties(object.className());
}
std::string runtimeParentClassHierarchy(const kit::Object& object) {
    return runtimeParentClassHierarchy(object.className());
}
std::vector<std::string> runtimeSubClasses(const kit::Object& object) {
    return runtimeSubClasses(object.className());
}
std::size_t runtimeInstanceSize(const kit::Object& object) {
    return runtimeInstanceSize(object.className());
}
Declarations runtimeClassMethods(const kit::Object& object) {
    return runtimeClassMethods(object.className());
}
Declarations runtimeInstanceMethods(const kit::Object& object) {
    return runtimeInstanceMethods(object.className());
}
Declarations runtimeProtocols(const kit::Object& object) {
    return runtimeProtocols(object.className());
}

Declarations methodsForClass(const std::vector<kit::MethodInfo>& methods, std::string_view typeFormat) {
    std::vector<std::string> texts;
    for (const auto& method : methods) {
        // The return type is put in front of the selector and the whole text is split at colons,
        // so each selector piece can take its argument. insert:at: with (id, int) gives "-
        // (void)insert:(id)arg0 at:(int)arg1 ", and the trailing space comes from the empty last
        // piece.
        auto parts = split(
            std::string(typeFormat) + " (" + decodeType(method.returnType) + ")" + method.selector, ':');
        // Both bounds are checked: argument types beyond the pieces are ignored, and pieces beyond
        // the argument types stay bare.
        for (std::size_t i = 0; i < method.argumentTypes.size() && i < parts.size(); ++i)
            parts[i] += ":(" + decodeType(method.argumentTypes[i]) + ")arg" + std::to_string(i);
        texts.push_back(joined(parts, " "));
    }
    return noneWhenEmpty(std::move(texts));
}

std::vector<std::string> formattedMethodsForProtocol(const kit::ProtocolInfo& protocol,
                                                     ProtocolMethods required, MethodSide instance) {
    std::vector<std::string> texts;
    const bool wantRequired = required == ProtocolMethods::Required;
    const bool wantInstance = instance == MethodSide::Instance;
    for (const auto& method : protocol.methods)
        if (method.required == wantRequired && method.instance == wantInstance)
            texts.emplace_back(std::string(wantInstance ? "-" : "+") + " (void)" + method.selector);
    return texts;
}

std::string formattedPropery(const kit::PropertyInfo& property) {
    std::vector<std::string> attributes;
    // Each attribute is looked up by its one-letter code, and a present 'N' means nonatomic.
    attributes.emplace_back(property.attribute('N') ? "nonatomic" : "atomic");
    // Ownership is the first of strong, copy and weak found, checked in that order, and assign
    // when none is present.
    attributes.emplace_back(property.attribute('&')   ? "strong"
                            : property.attribute('C') ? "copy"
                            : property.attribute('W') ? "weak"
                                                      : "assign");
    if (property.attribute('R')) attributes.emplace_back("readonly");
    if (auto getter = property.attribute('G')) attributes.push_back("getter=" + *getter);
    if (auto setter = property.attribute('S')) attributes.push_back("setter=" + *setter);
    // The type text comes from the 'T' attribute through decodeType.
    return "@property (" + joined(attributes, ", ") + ") " +
           decodeType(property.attribute('T').value_or("")) + " " + property.name;
}

}  // namespace qb
