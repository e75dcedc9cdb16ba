-- Customer types that the parameters editor lists as the default of the counter's quick
-- customer registration, with the columns known so far; the issue that builds the register
-- completes the table.
CREATE TABLE Customer_Type (
  cuty_pkey citext PRIMARY KEY,
  cuty_desc citext
);
