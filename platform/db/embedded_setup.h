// Where the embedded database lives and how the setup file names it: the user's folders, the
// cluster's folder and the database lines of "SETUP.VOQ". Apart from the embedded database
// itself, so that the launcher reads them without the schema or the connection's code.
#pragma once

#include <filesystem>
#include <string>

#include "platform/db/connection.h"

namespace db {

inline constexpr const char* kEmbeddedDatabaseName = "voqmarn";
inline constexpr const char* kEmbeddedDescription = "VoqMarn (banco local)";

// The user's folders, following the XDG rules.
std::filesystem::path user_data_folder();
std::filesystem::path user_config_folder();
// "SETUP.VOQ" in the user's configuration folder.
std::filesystem::path user_setup_file();
// The embedded cluster's folder: "cluster" in the user's data folder.
std::filesystem::path embedded_cluster_root();

// Whether a program started with this setup file uses the database `mine`: the file names no
// database at all, or names this one.
bool setup_wants_database(const std::filesystem::path& setup_file, const ConnectionParams& mine);

// The five fields of a database line: description|server|database|user|password.
std::string setup_line(const std::string& description, const ConnectionParams& p);
// Adds the line unless a line for the same server and database is there already.
void add_setup_line(const std::filesystem::path& setup_file, const std::string& description,
                    const ConnectionParams& p);

}  // namespace db
