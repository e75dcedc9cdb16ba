-- The browser filters suppliers by their trimmed status; statistics on that expression let the
-- planner see that most suppliers are active and read the first page in name order through
-- distributor_browser_name instead of sorting every supplier.
CREATE STATISTICS IF NOT EXISTS distributor_status_trimmed
  ON (btrim(dist_status::text)) FROM Distributor;
