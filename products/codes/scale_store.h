// The Toledo scale parameters of a product (`Produto_Balanca_Toledo`, one row per product, kept
// so by its key when two workstations save the first parameters at once) and the three shared
// registers they point to: tares, nutrition facts and extra-information texts. New register
// keys come from the core's numbering inside the insert's transaction.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace products::codes {

struct ScaleParameters {
  std::string department;  // two characters
  std::string sale_type;   // the code digit and a blank
  int shelf_days = 0;
  bool print_packing = false;
  bool print_validity = false;
  std::array<std::string, 4> lines;
  std::optional<int> tare, nutrition, extra;
};
std::optional<ScaleParameters> scale_parameters(const std::string& product);
void save_scale_parameters(const std::string& product, const ScaleParameters& p);
void delete_scale_parameters(const std::string& product);

enum class ScaleRegister { Tare, Nutrition, Extra };
// The keys of the register, ascending.
std::vector<int> register_keys(ScaleRegister r);

struct Tare {
  double weight = 0;
  std::string type;  // "0" fixed, "1" variable
  std::string desc;
};
struct Nutrition {
  int portion = 0, portion_unit = 0, measure_whole = 0, measure_fraction = 0, measure = 0;
  std::array<double, 8> nutrients{};  // energy, carbohydrates, proteins, fats, saturated, trans,
                                      // fibre, sodium
};
struct ExtraInfo {
  std::string notes;
  std::string text;
};
std::optional<Tare> tare(int id);
std::optional<Nutrition> nutrition(int id);
std::optional<ExtraInfo> extra_info(int id);
// Inserts (id empty) or updates; the record's key.
int save_tare(std::optional<int> id, const Tare& t);
int save_nutrition(std::optional<int> id, const Nutrition& n);
int save_extra_info(std::optional<int> id, const ExtraInfo& e);
// The first parameters of a product, with the nutrition facts and (when `extra` has a text) the
// extra information they point to, all in one transaction; false, with nothing written, when
// the product already has parameters (kept as they are).
bool add_first_scale_parameters(const std::string& product, ScaleParameters p,
                                const Nutrition& nutrition, const std::optional<ExtraInfo>& extra);
// The first parameters of several products, each as add_first_scale_parameters writes it (the
// same rows and record keys as writing them one by one in the batch's order), in a few set
// statements in one transaction: whether each was written (not for a product that already has
// parameters, nor for a product an earlier entry of the batch took).
struct FirstScaleParameters {
  std::string product;
  ScaleParameters parameters;
  Nutrition nutrition;
  std::optional<ExtraInfo> extra;
};
std::vector<bool> add_first_scale_parameters(const std::vector<FirstScaleParameters>& batch);

}  // namespace products::codes
