-- The sellers a restricted seller may see in the sales flow: himself and the sellers of his
-- group. The origin names the screen asking; every origin gets the same answer.
CREATE OR REPLACE FUNCTION SP_FLUXO_SELLER_V01(p_origem text, p_sell_pkey text)
RETURNS text[] LANGUAGE sql STABLE AS $$
  SELECT COALESCE(array_agg(s.sell_pkey::text ORDER BY s.sell_pkey), ARRAY[]::text[])
  FROM Seller s
  WHERE s.sell_pkey = p_sell_pkey
     OR (btrim(COALESCE(s.sell_grupo, '')) <> ''
         AND s.sell_grupo = (SELECT g.sell_grupo FROM Seller g WHERE g.sell_pkey = p_sell_pkey));
$$;
