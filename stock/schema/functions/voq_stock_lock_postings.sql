-- The posting locks of several products and warehouses for one unit of work, taken in one
-- order (product key, then warehouse, case-blind as the keys compare), so two workstations
-- that post the same products in opposite orders never wait on each other in a circle. Held
-- to the end of the transaction; the stock rows and the kardex come after them on every path.
CREATE OR REPLACE FUNCTION voq_stock_lock_postings(p_prod text[], p_almx text[])
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT DISTINCT lower(u.prod) AS prod, lower(u.almx) AS almx
      FROM unnest(p_prod, p_almx) AS u(prod, almx)
     WHERE u.prod IS NOT NULL AND u.almx IS NOT NULL
     ORDER BY 1, 2
  LOOP
    PERFORM pg_advisory_xact_lock(hashtextextended(r.prod || chr(1) || r.almx, 0));
  END LOOP;
END $$;
