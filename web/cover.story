# The web edition's cover: the title page once its figures have come in.
wait 1500
screenshot cover.png
