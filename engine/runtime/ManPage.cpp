/*
 * Turns two plain texts, the help and the key list, into one roff page gathered in a string
 * stream. manPage writes the fixed opening sections, passes the stream to writeHelp and then
 * writeKeys, and closes with the files and further reading. Both writers go line by line and tell
 * headings, items and notes apart by indentation and punctuation alone, so a change in the layout
 * of those texts changes the page. Item terms and their text pass through escape on the way out.
 */
#include "engine/runtime/ManPage.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace jobsite {
namespace {

// Makes text literal to roff: a backslash becomes \e and a hyphen \-, so "--help" goes out as
// "\-\-help" and prints real minus signs that can be searched for and pasted. Give it one output
// line at a time, since only the very first character is checked for a request mark.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // A line starting with '.' or '\'' would be read as a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        // \& prints nothing but takes the first place, so ".local" goes out as "\&.local" and is
        // kept as text.
        out.insert(0, "\\&");
    }
    return out;
}

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(' ');
    std::size_t b = s.find_last_not_of(' ');
    // A string of nothing but spaces has no first character to find, and substr throws when
    // started at npos.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string sectionName(const std::string& heading) {
    // "Script commands, one a line (...):" -> "SCRIPT COMMANDS"
    std::string name = heading.substr(0, heading.find_first_of(",(:"));
    // The cut at a bracket leaves the space before it: "Options (...)" gives "Options " until
    // trimmed.
    name = trim(name);
    for (char& c : name) {
        // toupper is undefined for negative values other than EOF, and a plain char beyond ASCII
        // may be negative, hence the cast.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// The help text's sections: a heading line ending in ':' and then "  term   text" items;
// continuation lines are indented further, and unindented lines are plain paragraphs.
void writeHelp(std::ostream& out, const std::string& help) {
    // True from a .TP until the next heading or plain paragraph. It decides whether a deeper line
    // continues an item, and whether .PP is needed to leave the item's hanging indent.
    bool inItem = false;
    for (const std::string& line : linesOf(help)) {
        if (line.empty() || line.starts_with("usage:")) {
            continue;
        }
        if (line[0] != ' ' && line.back() == ':') {
            std::string heading = line.substr(0, line.size() - 1);
            out << ".SH " << sectionName(heading) << "\n";
            std::size_t note = heading.find('(');
            if (note != std::string::npos) {
                // The bracketed note becomes the section's first sentence: "Options (see below):"
                // gives .SH OPTIONS and then "see below." The last ')' ends it, so brackets inside
                // the note survive.
                std::string aside = heading.substr(note + 1);
                out << escape(trim(aside.substr(0, aside.rfind(')')))) << ".\n";
            }
            inItem = false;
            continue;
        }
        // Exactly two leading spaces mark an item. Index 2 is valid even on a line of just two
        // spaces, where std::string yields a null character.
        if (line.starts_with("  ") && line[2] != ' ') {
            // The search starts past the indent, itself a double space. In "  --size W   window
            // width" the gap is at 10, giving the term "--size W" and the text "window width"; the
            // single space inside the term does not split it.
            std::size_t gap = line.find("  ", 2);
            std::string term = trim(line.substr(0, gap));
            std::string text = gap == std::string::npos ? "" : trim(line.substr(gap));
            out << ".TP\n.B " << escape(term) << "\n";
            // An empty line inside an item would end it in the middle for man's formatter.
            if (!text.empty()) {
                out << escape(text) << "\n";
            }
            inItem = true;
            continue;
        }
        if (inItem && line.starts_with("   ")) {
            out << escape(trim(line)) << "\n";
            continue;
        }
        if (inItem) {
            out << ".PP\n";
            inItem = false;
        }
        out << escape(trim(line)) << "\n";
    }
}

void writeKeys(std::ostream& out, const std::string& keys) {
    out << ".SH KEYS\n";
    for (const std::string& line : linesOf(keys)) {
        std::size_t split = line.find(":  ");
        if (trim(line).empty()) {
            continue;
        }
        // Indentation is tested before the colon, so a note that happens to contain ":  " stays a
        // note under its key.
        if (line[0] == ' ') {
            out << ".IP\n" << escape(trim(line)) << "\n";
        } else if (split == std::string::npos) {
            std::string heading = trim(line);
            // Sentence case, "DRIVING" to "Driving": the first letter is left as it came.
            for (std::size_t i = 1; i < heading.size(); ++i) {
                heading[i] =
                    static_cast<char>(std::tolower(static_cast<unsigned char>(heading[i])));
            }
            out << ".SS " << escape(heading) << "\n";
        } else {
            // "W / S:  drive" splits at 5, and the text starts 3 further on, past the colon and
            // both spaces.
            out << ".TP\n.B " << escape(trim(line.substr(0, split))) << "\n"
                << escape(trim(line.substr(split + 3))) << "\n";
        }
    }
}

} // namespace

std::string manPage(const std::string& help, const std::string& keys, const ManPageFacts& facts) {
    std::ostringstream out;
    // These literals are roff already, with their hyphens and font changes escaped by hand;
    // running them through escape would print the backslashes. .TH has to come before the other
    // macros, and the NAME line keeps the "name \- description" form that whatis and apropos
    // index.
    out << ".\\\" Written by `jobsite --man-page` from its help and key texts.\n"
        << ".TH JOBSITE 6 \"" << facts.date << "\" \"Jobsite " << escape(facts.version)
        << "\" \"Games\"\n"
        << ".SH NAME\njobsite \\- work construction machines in a small town\n"
        << ".SH SYNOPSIS\n.B jobsite\n[\\fIoptions\\fR]\n"
        << ".SH DESCRIPTION\n"
        << "Drive a truck and a mobile\\-crane truck, couple semi\\-trailers, set up the crane "
           "and lift cargo into target zones, or work a loader. Sixty levels each unlock the "
           "next; free ride lets you swap machines in a garage.\n"
        << ".PP\nWith no options the game opens a window on its home screen. Every on\\-screen "
           "button also works with the mouse.\n";
    writeHelp(out, help);
    writeKeys(out, keys);
    out << ".SH FILES\n"
        << ".TP\n.I $XDG_DATA_HOME/jobsite/settings.db\n"
           "Progress, coins and settings (usually under ~/.local/share), written at once.\n"
        << ".TP\n.I $XDG_DATA_HOME/jobsite/jobsite.log\nThe log of the last runs.\n"
        << ".TP\n.I $XDG_DATA_HOME/jobsite/crash.txt\n"
           "The report of a run that crashed; the next start renames it to "
           "crash\\-\\fIdate\\fR.txt and says so.\n"
        << ".TP\n.I $XDG_DATA_HOME/jobsite/jobsite.lock\n"
           "Held while a game runs on the folder; a second start on it says so and exits.\n"
        << ".TP\n.I " << escape(facts.contentDir)
        << "\nThe game's content, found from the installed "
        << "binary's folder.\n"
        << ".SH SEE ALSO\n"
        << "The README and NEWS in\n.IR " << escape(facts.docDir) << " .\n";
    return out.str();
}

} // namespace jobsite
