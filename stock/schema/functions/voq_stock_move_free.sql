-- The free quantity of a posting: moves the session's balance row of the product in the
-- warehouse by `delta`, creating the row with the movement in it when the product has none
-- there (an entry looks at the session's company and branch, an exit at every row).
CREATE OR REPLACE FUNCTION voq_stock_move_free(p_ente citext, p_site citext, p_prod citext,
  p_almx citext, p_delta numeric, p_entry boolean) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF p_delta <> 0 THEN
    UPDATE Stock SET stoc_actu_qty = COALESCE(stoc_actu_qty, 0) + p_delta,
                     stoc_in___date = CASE WHEN p_entry THEN GETDATE() ELSE stoc_in___date END
     WHERE stoc_ente = p_ente AND stoc_site = p_site AND stoc_prod_fkey = p_prod
       AND stoc_almx_fkey = p_almx AND (p_entry OR stoc_seri_numb = '0');
    IF FOUND THEN
      RETURN;
    END IF;
  END IF;
  IF EXISTS (SELECT 1 FROM Stock WHERE stoc_prod_fkey = p_prod AND stoc_almx_fkey = p_almx
                AND (NOT p_entry OR (stoc_ente = p_ente AND stoc_site = p_site))) THEN
    RETURN;
  END IF;
  INSERT INTO Stock (stoc_pkey, stoc_ente, stoc_site, stoc_prod_fkey, stoc_almx_fkey,
    stoc_vali_date, stoc_seri_numb, stoc_actu_qty, stoc_in___date, stoc_lock_qty)
  SELECT NEWID(), p_ente, p_site, p_prod, almx_pkey, NULL, '0', p_delta, GETDATE(), 0
    FROM Almoxarifados WHERE almx_pkey = p_almx AND almx_pror_fkey IS NULL
  ON CONFLICT DO NOTHING;
END $$;
