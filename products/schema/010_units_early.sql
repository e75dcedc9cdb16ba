-- Units of measure that the parameters editor lists as the default of a new product, with the
-- columns known so far; the issue that builds the product registers completes the table.
CREATE TABLE Unit_Measure (
  unme_pkey citext PRIMARY KEY,
  unme_desc citext
);
