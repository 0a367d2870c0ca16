// The global data files of the folder "xml", read as start-up reads them. A file that gives
// nothing (missing, a folder holding no file, empty, unreadable, no regular file, too large, a
// folder reached again through links) is named in the log with the reason, since the game would
// otherwise start without its settings, types or episodes and never say why.
#pragma once

#include <string>
#include <vector>

#include "core/Xml.h"

struct DataFile {
  std::string name;
  XmlElement root;
};

// One root element from each file that the listing of "xml" finds, in list order; a shipped
// file that the listing does not find is logged.
std::vector<DataFile> readDataFiles();

// Why no episode was read: what became of "xml/episodes.xml", which declares them.
std::string describeMissingEpisodes();
