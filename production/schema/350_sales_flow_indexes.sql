-- The sales flow screen sums the top-level production orders of every order it lists.
CREATE INDEX IF NOT EXISTS production_order_dependency_sell_order
  ON Production_Order_Dependency (podp_vivi_fkey);
