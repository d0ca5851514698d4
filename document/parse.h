// The parse driver: SgmlLines -> the decoded element tree and its per-page tables.
#pragma once

#include "document/char_reader.h"
#include "document/document.h"

namespace kestrel {

// Releases the previous tree (and its controls) and tables, builds the new tree from
// doc.Lines.SgmlLines, allocates LinkTable, ImageTable and ControlTable from the parse
// counts, decodes character references and hands the tree to the form code
// (CreateFormControls). Shows the stage "Parse  " and the line being read ("%5d  ").
//
// Outcomes, all reported through the Feedback seam:
// - a document whose first non-space byte is not "<": status "htmlファイルではない", no
//   tree, empty tables (LinkTable still has its 10 spare records);
// - the root ended before the input: status "%d で解析中断:%.400s" with the line index and
//   the line (cut before a split double-byte character), and the tree of what was parsed;
// - an allocation failure while building: its message box, then no tree and no tables;
// - the root record cannot be made: message box "メモリ不足", then FatalExit(1);
// - a table cannot be allocated: message box "メモリ不足" per table, the tree stays;
// - more than 600 controls before platform version 4, or more than 1000 from 4 on: message
//   box "コントロールが多すぎるかもしれません", the parse goes on;
// - the form code gives up (ParseAbort): no tree, no controls, the tables stay but empty.
//
// With ReadLines::Released the SgmlLines entries the parse has read past are released as it
// goes (most of them null afterwards), so the lines and the tree made from them are not held
// twice: for a caller that shows no view of the lines.
//
// With a `feed`, the SgmlLines entries are still being made on another thread: each line is
// read once the feed has handed it over.
void Parse(Document& doc, ReadLines read_lines = ReadLines::Kept,
           const LineFeed* feed = nullptr);

}  // namespace kestrel
