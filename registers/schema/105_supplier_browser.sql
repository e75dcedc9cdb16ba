-- The supplier browser lists suppliers by name, those without one first: its grid statement
-- reads them in this order.
CREATE INDEX IF NOT EXISTS distributor_browser_name
  ON Distributor (dist_desc NULLS FIRST, dist_pkey);
