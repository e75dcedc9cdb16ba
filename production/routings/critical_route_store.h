// The SQL of the critical routes (`Process_Flow`): the steps of a product's own route or of a
// component's route inside a master product, the components that have routes, the step dialog's
// save (with the optional push of a changed standard time into the shop-floor appointments),
// the paste of one component route onto another, the removal of the routes of components taken
// off a product, and the copy of an own route to other products. Every value is a parameter;
// every change of several rows is one transaction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace production::routings {

// A route: the master product ("" for a product's own route) and the product it makes.
struct Route {
  std::string master;
  std::string child;
};

// One step as the route lists show it.
struct RouteStepRow {
  std::string key;
  long sequence = 0;
  std::string operation;                 // trimmed name
  std::array<std::string, 6> equipment;  // main, then alternates 1-5: "name[memo]" or ""
  std::array<vb::Currency, 6> times;     // standard times, minutes
};
// The steps of the route with their main equipment and operation, by sequence; with a group
// ("" for every group) only the steps of that group.
std::vector<RouteStepRow> route_steps(const Route& route, const std::string& group);

// The distinct groups of the whole table, ascending and trimmed; NULL and blank ones left out.
std::vector<std::string> route_groups();

struct RouteComponent {
  std::string desc;
  std::string product;
  std::string composition_item;  // "" when none
  std::string sheet_item;        // "" when none
};
// The components that have steps under the master product.
std::vector<RouteComponent> route_components(const std::string& master);

// The components that make up the product: its composition, else its technical sheet.
struct MadeOfComponent {
  std::string code;
  std::string desc;
  std::string quantity;  // "#0.000"
  std::string product;
  std::string composition_item;
  std::string sheet_item;
};
std::vector<MadeOfComponent> product_components(const std::string& product);

// A step as the step dialog edits it.
struct RouteStep {
  long sequence = 0;
  std::string operation;                 // oper_pkey
  std::string operation_text;            // "classification - name" (loading only)
  std::array<std::string, 6> equipment;  // keys; "" for none
  std::array<vb::Currency, 6> times;
  vb::Currency setup;
  vb::Currency idle;
  std::string guidance;
  std::string group;  // trimmed; "" for none
  bool ignore_work_centre = false;
  std::string updated_by;  // user's name (loading only)
  std::string updated_at;  // "dd/MM/yyyy HH:mm" (loading only)
};
std::optional<RouteStep> load_step(const std::string& key);
// The stored standard time of a step, read afresh (0 when the step is gone).
vb::Currency stored_standard_time(const std::string& key);

struct NewStepPlace {
  Route route;
  std::string composition_item;
  std::string sheet_item;
};
// Inserts (key empty) or rewrites the step, and with `propagate` sets the standard time of
// every appointment of the route's product at the step's operation, in one transaction.
// Returns the step's key; "" when a rewritten step no longer exists.
std::string save_step(const std::string& key, const NewStepPlace& place, const RouteStep& step,
                      bool propagate);
std::int64_t delete_step(const std::string& key);

// Adds to the target component route a copy of every step of the source route, in one
// transaction; returns the steps copied.
std::int64_t paste_route(const Route& source, const NewStepPlace& target);

// Deletes the component routes of the master whose component is not among `kept`, in one
// transaction; rows deleted.
std::int64_t delete_routes_not_in(const std::string& master, const std::vector<std::string>& kept);

// Products whose code or name begins with `text` (taken literally), without `except`.
struct ProductRow {
  std::string key;
  std::string code;
  std::string desc;
};
std::vector<ProductRow> find_products(const std::string& text, bool by_code,
                                      const std::string& except);
std::string product_desc(const std::string& key);
std::optional<ProductRow> product_by_code(const std::string& code);
std::optional<ProductRow> product_by_key(const std::string& key);

// The own-route steps of the source (of `group`, every group for "") copied to each target in
// one transaction. Each target first loses its own-route steps of the group the copies take:
// `target_group` when one is chosen (the copies then take it too), else the source step's own
// group. Returns the steps of the source that were copied to each target.
std::int64_t copy_route_to(const std::string& source, const std::string& group,
                           const std::vector<std::string>& targets,
                           const std::string& target_group);
// Deletes the product's own route (of `group`, every group for ""); rows deleted.
std::int64_t delete_own_route(const std::string& product, const std::string& group);

}  // namespace production::routings
