// libmltulk's entry point: one MLT service per model of hostkit's catalogue, named
// "ulk.<key>", registered from the cached descriptions without loading any plug-in. A
// service's effect is opened when it renders its first frame.
#include <framework/mlt.h>

#include <string>

#include "service_metadata.h"
#include "service_state.h"
#include "services.h"
#include "ulk_hostkit/catalogue.h"
#include "ulk_hostkit/services.h"

namespace {

// Finds a service name's catalogue model; a null name is treated as empty, and a name yielding no
// key returns null without a catalogue lookup.
const ulk_hostkit::ModelInfo* ModelOfService(const char* service) {
    const std::string key = ulk_mlt::KeyOfServiceName(service ? service : "");
    return key.empty() ? nullptr : ulk_hostkit::FindCatalogueModel(key);
}

// MLT's factory for every name registered below; only producers receive the profile.
void* CreateService(mlt_profile profile, mlt_service_type type, const char* service,
                    const void* /*argument*/) {
    const ulk_hostkit::ModelInfo* model = ModelOfService(service);
    if (!model) {
        mlt_log_error(nullptr, "ulk: no model for service %s\n", service ? service : "(null)");
        return nullptr;
    }
    // The type MLT asks for picks the service kind; any other type gets null.
    switch (type) {
        case mlt_service_filter_type:
            return ulk_mlt::NewFilter(*model);
        case mlt_service_transition_type:
            return ulk_mlt::NewTransition(*model);
        case mlt_service_producer_type:
            return ulk_mlt::NewProducer(profile, *model);
        default:
            return nullptr;
    }
}

// Metadata is built on request from the catalogue model; unknown names get null.
mlt_properties Metadata(mlt_service_type type, const char* service, void* /*data*/) {
    const ulk_hostkit::ModelInfo* model = ModelOfService(service);
    return model ? ulk_mlt::ServiceMetadata(*model, type) : nullptr;
}

void LogToMlt(const std::string& text) {
    mlt_log(nullptr, MLT_LOG_WARNING, "ulk: %s\n", text.c_str());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) MLT_REPOSITORY {
    // The log sink and host services are installed before any model is registered or created.
    ulk_hostkit::SetLogSink(LogToMlt);
    ulk_hostkit::InstallHostServices();
    for (const ulk_hostkit::ModelInfo& model : ulk_hostkit::CatalogueModels()) {
        const mlt_service_type type = ulk_mlt::ServiceTypeOf(model);
        // Models without an MLT service type are skipped and so never appear in MLT.
        if (type == mlt_service_invalid_type) continue;
        const std::string name = ulk_mlt::ServiceName(model.Key());
        // The factory and the metadata share the same name and type, and both find the model again
        // from that name.
        mlt_repository_register(repository, type, name.c_str(), CreateService);
        mlt_repository_register_metadata(repository, type, name.c_str(), Metadata, nullptr);
    }
}
