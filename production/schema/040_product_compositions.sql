-- A product made from a base product and items (confection): the base quantity and
-- dimensions, the general expenses, and each item's quantity, size and unit cost.
CREATE TABLE IF NOT EXISTS Product_Composition (
  prco_pkey citext PRIMARY KEY,
  prco_prod_fkey citext,                 -- the base product
  prco_memo citext,
  prco_base_qty numeric(19,4) DEFAULT 0,
  prco_base_comp numeric(19,4) DEFAULT 0,  -- length
  prco_base_larg numeric(19,4) DEFAULT 0,  -- width
  prco_add__cust numeric(19,4) DEFAULT 0   -- general expenses
);

CREATE TABLE IF NOT EXISTS Product_Composition_Iten (
  prit_pkey citext PRIMARY KEY DEFAULT NEWID(),
  prit_prco_fkey citext,
  prit_prod_fkey citext,
  prit_orient citext,                    -- 'C' length, 'L' width, 'N' none
  prit_centro citext,
  prit_qty numeric(19,4) DEFAULT 0,
  prit_size numeric(19,4) DEFAULT 0,     -- metres
  prit_unit_cust numeric(19,4) DEFAULT 0,
  prit_memo citext
);
CREATE INDEX IF NOT EXISTS product_composition_iten_composition
  ON Product_Composition_Iten (prit_prco_fkey, prit_pkey);
