set(TARN_SERVICES_SOURCES
    services/Log.cpp
    services/Random.cpp
    services/PreferenceStore.cpp
    services/DataFolder.cpp
)
