#pragma once
// The walk of a folder for PDF files.

#include <string>
#include <vector>

namespace tavrix::queue {

// Every entry below folder, at any depth, that is not a folder and whose name
// ends in ".pdf" (any letter case), as folder and name joined. Top-down and
// depth first: a folder's own files, then each of its subfolders with all
// below it, in the order the file system lists them. A link to a folder is
// neither entered nor taken as a file, so a link loop ends; a folder that
// cannot be listed is skipped. Empty when folder cannot be listed (a path
// holding a NUL names none).
std::vector<std::string> collect_pdfs(const std::string& folder);

}  // namespace tavrix::queue
