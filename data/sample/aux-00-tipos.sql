-- An action type whose final report is the project's process, results and
-- their use (the screen code "SIIN"), for the sample's action 11.
INSERT INTO Tabla_TIAC_TIJUS_TR (CODACC, DESCCAS, DESCEUS, TIPOJUS) VALUES
  (16, 'Proyecto con memoria y producto', 'Txostena eta produktua dituen proiektua', 'SIIN');
