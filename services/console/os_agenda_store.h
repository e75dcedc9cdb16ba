// The service order agenda's reads and its one write: the CRM events bound to a service order
// with a responsible employee and a period that ends after it starts, narrowed by the agenda's
// filters, per employee for the calendar or all at once for the grid; the lists of its
// filters; the move of an event's period.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace services::agenda {

struct Filter {
  std::vector<std::string> customers;
  // The opening period, when its start is given: start day 00:00:00 to end day 23:59:59; with
  // no end day no order matches.
  std::optional<vb::DateTime> opened_from, opened_to;
  std::string type, status, employee;
  int done = -1;  // -1 every event, 0 not done, 1 done
  // The first day of the future events, when only those are shown.
  std::optional<vb::DateTime> future_from;
  std::vector<std::string> numbers;
};

struct Choice {
  std::string key, text;
};
std::vector<Choice> order_types();
std::vector<Choice> order_statuses();
std::vector<Choice> active_employees();

struct Event {
  std::string key, order_key, employee_key, employee, number, customer, status, product;
  vb::DateTime start, end;
  bool particular = false;
  int done = 0;
};
// The employees who have matching events, in the order the server meets them.
std::vector<std::string> employees_with_events(const Filter& filter);
// One employee's matching events whose owner user exists, by start.
std::vector<Event> calendar_events(const Filter& filter, const std::string& employee);
// Every matching event whose order has a status, by order number, start and employee.
std::vector<Event> grid_events(const Filter& filter);

// The service order and the owner user of an event; empty when it is gone.
std::string order_of_event(const std::string& event);
std::string owner_of_event(const std::string& event);
// Writes the event's new start and end, nothing else; false when it is gone.
bool move_event(const std::string& event, vb::DateTime start, vb::DateTime end);

struct Customer {
  std::string code, description;
};
std::optional<Customer> customer(const std::string& cust_pkey);

}  // namespace services::agenda
