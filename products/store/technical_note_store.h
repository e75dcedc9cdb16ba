// A product's technical notes (Product_Techinical): title, text, the customer a note applies to
// and whether it shows on that customer's sales orders, one picture and one attached file kept
// in the row with their file names. A save writes the text and the chosen files in one
// transaction: a file that cannot be read leaves the note as it was (a new note is not made).
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace products::technical {

struct Note {
  std::string key;  // empty for a new note
  std::string product;
  std::string title, description;
  std::string customer;  // full customer key; empty for none
  bool show_in_order = false;
  std::string image_name, attachment_name;  // trimmed; empty for none
};

std::optional<Note> load(db::Connection& conn, const std::string& key);

// What the save does with a file: keep the stored one, remove it, or store the file at `path`
// under `name`.
struct FileChange {
  enum class Kind { Keep, Remove, Store };
  Kind kind = Kind::Keep;
  std::string path, name;
};

// The note's key (a new one for a new note); nothing when a chosen file cannot be read, with
// nothing written.
std::optional<std::string> save(db::Connection& conn, const Note& note, const FileChange& image,
                                const FileChange& attachment);

// Writes the stored bytes of column "prte_image" or "prte_anexo" to `path`; false when the note
// has none or the file cannot be written.
bool write_stored_file(db::Connection& conn, const std::string& key, bool image,
                       const std::string& path);

bool remove(db::Connection& conn, const std::string& key);

// The product's code, followed by " - " and its description when the code is not empty.
std::string product_caption(db::Connection& conn, const std::string& product);
// The customer's key and trimmed short name; nothing when there is no such customer.
std::optional<std::pair<std::string, std::string>> find_customer(db::Connection& conn,
                                                                 const std::string& key);

}  // namespace products::technical
