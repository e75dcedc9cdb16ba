// The picture files of service-order photos: a file read only when it is a JPEG or BMP picture
// of a sane size, the pictures of one folder (never a file reached through a link out of it),
// a proposed file name that stays a plain name, and the temporary file a shown picture is
// drawn from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace services::photo_files {

// Pictures above this size are not read (a photo is a few megabytes).
inline constexpr std::uintmax_t kMaxPictureBytes = 32ull * 1024 * 1024;

// JPEG or BMP, by their first bytes.
bool is_picture(const db::Bytes& bytes);

// The file's bytes when it is a regular file of at most kMaxPictureBytes holding a picture;
// none otherwise (missing, a folder or device, too big, unreadable, not a picture).
std::optional<db::Bytes> read_picture(const std::filesystem::path& path);

// The files of the folder named as pictures, by kind in the order JPG, JPEG, BMP (extensions in
// any letter case), each kind by name. Only the folder's own files count: links that lead out
// of the folder are passed over. Whether each holds a picture is read_picture's to say, one
// file at a time, so a folder of large files is never held in memory at once.
std::vector<std::filesystem::path> folder_picture_files(const std::filesystem::path& folder);

// A description as the name a save dialog proposes: path separators, control characters and
// characters no file name may hold become "_", and a name of dots only becomes empty.
std::string proposed_file_name(const std::string& description);

// Writes the bytes to a new temporary file with a random name; its path, or none when it could
// not be written.
std::optional<std::filesystem::path> write_temporary(const db::Bytes& bytes);

}  // namespace services::photo_files
