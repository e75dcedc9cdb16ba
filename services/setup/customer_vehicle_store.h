// The store of customers' vehicles (Veiculos_Terceiros) and their owner (Cliente_Veiculos): a
// vehicle read by its id or plate, the brands offered, and a vehicle saved with its owner in
// one transaction. A vehicle has one owner: saving it for a customer moves it there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace services::setup {

struct Vehicle {
  long id = 0;  // 0: a new vehicle
  std::string placa, renavan, chassi, modelo, combustivel, cor, tacografo, tacografo_marca,
      tacografo_modelo, tacografo_k, pneu;
  long brand = 0;
  std::optional<int> ano_modelo, ano_fabricacao;
};

// The plate of a new vehicle that has none yet.
inline constexpr const char* kZeroKm = "0KM";

std::optional<Vehicle> vehicle_by_id(db::Connection& c, long id);
// The vehicle that carries the plate ("0KM" belongs to no one vehicle); 0 when none does.
long vehicle_with_plate(db::Connection& c, const std::string& plate);
// The truck brands, the most relevant first, then by name: (name, id).
std::vector<std::pair<std::string, long>> truck_brands(db::Connection& c);

struct SaveOutcome {
  bool saved = false;
  long id = 0;
  std::string message;  // why nothing was saved
};
// Writes the vehicle (a new one takes the database's next id) and leaves its one owner link to
// the customer, in one transaction. Two workstations registering one plate at once get one
// vehicle: the plate is taken under a lock and a plate another vehicle carries is refused.
SaveOutcome save_vehicle(db::Connection& c, const Vehicle& v, const std::string& customer_key);
// Corrects the plate of a stored vehicle, as typed, under the same lock and refusal.
SaveOutcome correct_plate(db::Connection& c, long id, const std::string& plate);

}  // namespace services::setup
